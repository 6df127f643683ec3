#pragma once
// A folder for the running user's small runtime files (locks) that no other user can write.

#include <optional>
#include <string>

namespace tovrel {

// The folder with its trailing separator: for the administrator the system's runtime folder
// (/run/ on Linux); for another user $XDG_RUNTIME_DIR when it is a folder of that user that no
// one else can write, else "tovrel-<user id>/" in the temporary folder, made owner-only when
// missing. A candidate that a link stands in for, that another user owns or that others can
// write is never used; nothing when no candidate passes.
std::optional<std::string> PrivateRuntimeFolder();

}  // namespace tovrel
