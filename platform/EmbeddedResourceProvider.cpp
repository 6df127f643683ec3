/*
 * Finds a resource by scanning the borrowed table from its start.
 */
#include "platform/EmbeddedResourceProvider.h"

namespace tovrel {

std::optional<std::span<const uint8_t>> CEmbeddedResourceProvider::LookupResource(
    std::string_view type, uint16_t id) const {
    for (const auto& resource : resources_) {
        // The string_view comparison matches the type's characters, not its pointer.
        if (resource.id == id && type == resource.type) {
            return std::span<const uint8_t>(resource.begin, resource.end);
        }
    }
    return std::nullopt;
}

}  // namespace tovrel
