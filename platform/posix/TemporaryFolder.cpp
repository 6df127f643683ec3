/*
 * Gives temporary folder paths ending in a slash, ready for a file name.
 */
#include "platform/TemporaryFolder.h"

#include <cstdlib>

namespace tovrel {

std::string GetSystemTemporaryFolder() {
    return "/tmp/";
}

std::string GetTemporaryFolder() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string folder =
        fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp";
    // An empty TMPDIR became /tmp, so back() is defined.
    if (folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace tovrel
