#include "platform/PrivateRuntimeFolder.h"

#include <windows.h>

#include "platform/TemporaryFolder.h"
#include "platform/win32/WideText.h"

namespace tovrel {

// Windows keeps named locks in the object namespace, not in files; the folder serves the small
// runtime files of any other use. The user's temporary folder lies in the user's profile, which
// only that user (with the system and the administrators) may write. A folder that a link or
// junction stands in for is never used.
std::optional<std::string> PrivateRuntimeFolder() {
    const std::string folder = GetTemporaryFolder();
    if (folder.empty()) return std::nullopt;
    const DWORD attributes = GetFileAttributesW(WidePath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace tovrel
