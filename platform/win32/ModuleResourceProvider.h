#pragma once
// The resources of the running executable, which the build puts in from a resource script
// (cmake/EmbedResources.cmake): what ProgramResources() serves on Windows.

#include "platform/ResourceProvider.h"

namespace tovrel {

class CModuleResourceProvider : public CResourceProvider {
  public:
    // The bytes stay mapped as long as the executable is: for the life of the process.
    std::optional<std::span<const uint8_t>> LookupResource(std::string_view type,
                                                           uint16_t id) const override;
};

}  // namespace tovrel
