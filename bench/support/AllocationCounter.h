#pragma once
// Counts the program's heap allocations (operator new), so that a benchmark can report how
// many an operation makes.

#include <cstdint>

namespace tovrel {

// Allocations made since the program started.
int64_t AllocationCount();

}  // namespace tovrel
