/*
 * Passes on the C library's time; its failure value arrives as -1.
 */
#include "platform/Clock.h"

#include <ctime>

namespace tovrel {

int64_t CurrentTimeSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace tovrel
