#pragma once
// Wall-clock time.

#include <cstdint>

namespace tovrel {

// Whole seconds since 1970-01-01 00:00:00 UTC, now.
int64_t CurrentTimeSeconds();

}  // namespace tovrel
