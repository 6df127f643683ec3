#pragma once
// Resources embedded in the executable at build time (see cmake/EmbedResources.cmake): a table
// of (type, id, bytes) entries that the build generates, looked up by type and id.

#include <cstdint>
#include <span>

#include "platform/ResourceProvider.h"

namespace tovrel {

// One embedded resource. The bytes run from `begin` to `end`, both inside the executable's
// read-only data, so they live as long as the process.
struct EmbeddedResource {
    const char* type;
    uint16_t id;
    const uint8_t* begin;
    const uint8_t* end;
};

class CEmbeddedResourceProvider : public CResourceProvider {
  public:
    // Borrows `resources`, which must outlive the provider (the generated table is static).
    explicit CEmbeddedResourceProvider(std::span<const EmbeddedResource> resources)
        : resources_(resources) {}

    // The first entry with this type and id; the build never generates two.
    std::optional<std::span<const uint8_t>> LookupResource(std::string_view type,
                                                           uint16_t id) const override;

  private:
    std::span<const EmbeddedResource> resources_;
};

}  // namespace tovrel
