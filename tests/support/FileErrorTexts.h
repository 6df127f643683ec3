#pragma once
// The system's reasons for failed file reads, as the program reports them (LastFileErrorText of
// platform/Files.h), for tests that match whole messages.

#include <string>

namespace tovrel {

// The reason given when the file to read does not exist.
std::string MissingFileText();

// The reason given when the file to read is a folder.
std::string FolderReadText();

}  // namespace tovrel
