#include "support/FileErrorTexts.h"

#include <windows.h>

#include "platform/Files.h"

namespace tovrel {

namespace {

std::string TextOf(DWORD error) {
    SetLastError(error);
    return LastFileErrorText();
}

}  // namespace

std::string MissingFileText() {
    return TextOf(ERROR_FILE_NOT_FOUND);
}

// Windows opens no folder as a file: it refuses the access.
std::string FolderReadText() {
    return TextOf(ERROR_ACCESS_DENIED);
}

}  // namespace tovrel
