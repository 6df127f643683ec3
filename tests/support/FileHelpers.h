#pragma once
// Small file helpers for tests, built on the standard library so that they do not depend on the
// code under test. Paths are UTF-8 on every system.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tovrel {

// `path` (UTF-8) as the standard library's path, so that any character survives on Windows too.
std::filesystem::path TestPath(const std::string& path);
// `text` with each '/' as the system's path separator, as the program and its tools write paths.
std::string NativeSeparators(std::string text);

void WriteTestFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadTestFile(const std::string& path);
bool TestFileExists(const std::string& path);
// The permission bits of a file (mode & 07777, as POSIX reports them); 0 when it cannot be
// examined.
unsigned TestFilePermissions(const std::string& path);
// The whole content of a file as text; empty when it cannot be read.
std::string ReadTestText(const std::string& path);
// The names in the folder `path`, sorted bytewise; throws when it cannot be listed.
std::vector<std::string> TestFolderNames(const std::string& path);
// Makes the folder `path` (its parent must exist); throws when it cannot.
void MakeTestFolder(const std::string& path);

}  // namespace tovrel
