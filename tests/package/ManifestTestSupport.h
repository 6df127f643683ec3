#pragma once
// Package resources around a manifest text, for the tests of the manifest reader (the
// resources support/ManifestCases.h counts on).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MemoryResourceProvider.h"
#include "support/ManifestCases.h"
#include "support/TextBytes.h"

namespace tovrel {

// Patches 2001 to 2005 exist (their content does not matter here); 2006 exists but is empty.
inline CMemoryResourceProvider PackageWith(const std::string& manifest) {
    CMemoryResourceProvider resources;
    resources.Add("INIFILE", 2000, Bytes(manifest));
    for (uint16_t id = 2001; id <= 2005; ++id) resources.Add("FONT_PA", id, Bytes("QZTP patch"));
    resources.Add("FONT_PA", 2006, {});
    return resources;
}

}  // namespace tovrel
