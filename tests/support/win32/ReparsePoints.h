#pragma once
// Making the reparse points a Windows folder can hold, for tests that plant them.

#include <string>

namespace tovrel {

// The kinds of link a test plants.
enum class LinkKind {
    kFolderSymbolicLink,  // a symbolic link to a folder
    kFileSymbolicLink,    // a symbolic link to a file
    kJunction,            // a mount-point reparse point to a folder
};

const char* LinkKindName(LinkKind kind);

// Makes `link` a link of `kind` to the absolute path `target`. Answers an empty text when it is
// made, else why not (the system's message), so that a test can skip with the reason.
std::string MakeLink(LinkKind kind, const std::string& link, const std::string& target);

}  // namespace tovrel
