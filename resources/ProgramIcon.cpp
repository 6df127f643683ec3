/*
 * Gives the embedded icon's bytes for IDI_TOVREL, otherwise an empty span.
 */
#include "resources/ProgramIcon.h"

#include "resources/ResourceIds.h"

namespace tovrel {

std::span<const uint8_t> FindIconResource(int id) {
    if (id != IDI_TOVREL) return {};
    return ProgramIconFile();
}

}  // namespace tovrel
