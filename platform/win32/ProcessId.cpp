/*
 * Gives the system's number for the running process, widened to 64 bits.
 */
#include "platform/ProcessId.h"

#include <windows.h>

namespace tovrel {

uint64_t CurrentProcessId() {
    return GetCurrentProcessId();
}

}  // namespace tovrel
