/*
 * Answers the process id from getpid, widened to 64 bits.
 */
#include "platform/ProcessId.h"

#include <unistd.h>

namespace tovrel {

uint64_t CurrentProcessId() {
    return static_cast<uint64_t>(getpid());
}

}  // namespace tovrel
