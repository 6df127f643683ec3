#pragma once
// Loads a package folder into memory as the build embeds it (the reader `tovrel-patch resources`
// lists it with), so a test can use a package without the embedded one.

#include <string>

#include "platform/MemoryResourceProvider.h"

namespace tovrel {

// `folder` ends with '/'. A folder the build would refuse fails the test and gives no resources.
CMemoryResourceProvider LoadPackageFolder(const std::string& folder);

// The committed demo package.
inline const std::string kDemoPackageFolder = TOVREL_SOURCE_DIR "/resources/package/";

}  // namespace tovrel
