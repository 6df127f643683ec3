#pragma once
// Loads a package folder (manifest.ini, download-ids.txt, the patch files the manifest names
// and their NAME.pa.sum digest files) into memory as the build would embed it, so a test can use a
// package without the embedded one.

#include <string>

#include "platform/MemoryResourceProvider.h"

namespace tovrel {

// `folder` ends with '/'. Files the manifest names but the folder lacks are left out.
CMemoryResourceProvider LoadPackageFolder(const std::string& folder);

// The committed demo package.
inline const std::string kDemoPackageFolder = TOVREL_SOURCE_DIR "/resources/package/";

}  // namespace tovrel
