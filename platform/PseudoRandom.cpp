#include "platform/PseudoRandom.h"

#include <cstdlib>

int PseudoRandom() {
    return std::rand();
}
