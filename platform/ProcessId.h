#pragma once
// Which process is running, so that state kept for a process is not acted on by a child forked
// from it.

#include <cstdint>

namespace tovrel {

// The id the system gives the running process.
uint64_t CurrentProcessId();

}  // namespace tovrel
