/*
 * Keeps resource bytes in a map keyed by type and id and lends out views of them.
 */
#include "platform/MemoryResourceProvider.h"

namespace tovrel {

void CMemoryResourceProvider::Add(std::string type, uint16_t id, std::vector<uint8_t> bytes) {
    resources_[{std::move(type), id}] = std::move(bytes);
}

std::optional<std::span<const uint8_t>> CMemoryResourceProvider::LookupResource(
    std::string_view type, uint16_t id) const {
    auto found = resources_.find(std::pair<std::string, uint16_t>(type, id));
    if (found == resources_.end()) return std::nullopt;
    // Adding other resources leaves this view valid, since map nodes do not move. An empty
    // resource gives an empty view, not nullopt.
    return std::span<const uint8_t>(found->second);
}

}  // namespace tovrel
