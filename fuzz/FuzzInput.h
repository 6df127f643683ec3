#pragma once
// What the fuzz targets share: the fixture files they work against, and a private file that
// holds the current input for the readers that take a path.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tovrel {

// The bytes of a file of the source tree (`relative` to its root); empty when it cannot be read.
std::vector<uint8_t> ReadSourceFile(const std::string& relative);

// Writes `size` bytes at `data` to a file of this process's own and answers its path; the same
// path on every call, named `fileName` inside a folder of the process's own, which is removed
// when the process ends.
std::string WriteInputFile(const uint8_t* data, size_t size, const std::string& fileName);

}  // namespace tovrel
