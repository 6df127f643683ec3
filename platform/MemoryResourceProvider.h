#pragma once
// Resources held in memory, for tests and tools that build a package on the fly.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ResourceProvider.h"

namespace tovrel {

class CMemoryResourceProvider : public CResourceProvider {
  public:
    // Adds or replaces resource (type, id). The bytes LookupResource gave for a replaced
    // resource are gone.
    void Add(std::string type, uint16_t id, std::vector<uint8_t> bytes);

    std::optional<std::span<const uint8_t>> LookupResource(std::string_view type,
                                                           uint16_t id) const override;

  private:
    std::map<std::pair<std::string, uint16_t>, std::vector<uint8_t>, std::less<>> resources_;
};

}  // namespace tovrel
