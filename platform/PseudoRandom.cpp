/*
 * Passes on std::rand, whose one sequence the whole process shares.
 */
#include "platform/PseudoRandom.h"

#include <cstdlib>

namespace tovrel {

int PseudoRandom() {
    return std::rand();
}

}  // namespace tovrel
