#pragma once
// The folder for the program's temporary files.

#include <string>

namespace tovrel {

// The user's temporary folder with its trailing path separator: $TMPDIR when it is set and not
// empty, else "/tmp/" (on Windows, what the system names as the temporary path).
std::string GetTemporaryFolder();

// The system's own temporary folder, whatever the environment says: "/tmp/" on POSIX; on
// Windows the same as GetTemporaryFolder.
std::string GetSystemTemporaryFolder();

}  // namespace tovrel
