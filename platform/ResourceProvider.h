#pragma once
// Resources of the running program, looked up by type and id: on Windows the executable's own
// resources, elsewhere bytes embedded at build time. Tests use CMemoryResourceProvider.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tovrel {

class CResourceProvider {
  public:
    virtual ~CResourceProvider() = default;

    // The bytes of resource (type, id), borrowed for the provider's lifetime, or nothing when
    // there is no such resource. A resource that exists but is empty gives an empty span.
    virtual std::optional<std::span<const uint8_t>> LookupResource(std::string_view type,
                                                                   uint16_t id) const = 0;
};

}  // namespace tovrel
