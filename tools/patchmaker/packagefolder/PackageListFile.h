#pragma once
// The fonts of a package listed in a text file, one font a line:
//
//   # old release <TAB> new release <TAB> display name
//   old/ExampleSans-Regular.otf	new/ExampleSans-Regular.otf	Example Sans Regular
//
// UTF-8, lines ending in LF or CR LF; empty lines and lines starting with '#' are skipped.
// Relative paths are taken from the list file's folder.

#include <string>
#include <vector>

#include "tools/patchmaker/packagefolder/PackageMaker.h"

namespace tovrel {

// Appends the listed fonts to *fonts. Answers 0 with *reason ("line N: ...", or that the
// file cannot be read) when a line is not three fields, leaving *fonts as it was.
[[nodiscard]] int ReadPackageList(const std::string& path, std::vector<PackageFont>* fonts,
                                  std::string* reason);

}  // namespace tovrel
