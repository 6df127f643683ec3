#pragma once
// The kind of a file or folder (platform/FileKind.h) from what Windows says of it, for the
// listing, the folder handle and the file reading alike. Only the win32 implementations include
// this.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/FileKind.h"

namespace tovrel {

// The kind of the open file or folder `handle`, from its attributes and reparse tag
// (GetFileInformationByHandleEx with FileAttributeTagInfo, which, unlike the plain file
// information, gives the tag). A handle whose attributes cannot be read counts as a link.
FileKind KindOfOpenFile(HANDLE handle);

// The kind of what the wide path `path` names itself (a link there is opened, never followed);
// nothing when nothing can be opened there.
std::optional<FileKind> KindAtPath(const std::wstring& path);

}  // namespace tovrel
