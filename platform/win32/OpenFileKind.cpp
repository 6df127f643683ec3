#include "platform/win32/OpenFileKind.h"

#include "platform/win32/FileHandle.h"

namespace tovrel {

FileKind KindOfOpenFile(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO information{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &information,
                                      sizeof information)) {
        return FileKind::Link;
    }
    return KindOfFile(information.FileAttributes, information.ReparseTag);
}

std::optional<FileKind> KindAtPath(const std::wstring& path) {
    // The attributes by the path, which are the reparse point's own (and which Wine, unlike its
    // handles, marks as a reparse point for a Unix symbolic link); the tag from the reparse
    // point itself. Only attributes are read: a placeholder's content is not fetched.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return KindOfFile(attributes, 0);
    CFileHandle file(
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    FILE_ATTRIBUTE_TAG_INFO information{};
    if (!file.IsValid() || !GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo,
                                                         &information, sizeof information)) {
        return FileKind::Link;
    }
    return KindOfFile(attributes | information.FileAttributes, information.ReparseTag);
}

}  // namespace tovrel
