#pragma once
// Small file helpers for tests, built on the standard library so that they do not depend on the
// code under test.

#include <cstdint>
#include <string>
#include <vector>

namespace tovrel {

void WriteTestFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadTestFile(const std::string& path);
bool TestFileExists(const std::string& path);
// The permission bits of a file (mode & 07777, as POSIX reports them); 0 when it cannot be
// examined.
unsigned TestFilePermissions(const std::string& path);
// The whole content of a file as text; empty when it cannot be read.
std::string ReadTestText(const std::string& path);

}  // namespace tovrel
