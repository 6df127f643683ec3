/*
 * Reads, renames, removes and identifies files by path through the Win32 API. The reads share one
 * course: OpenDiskFile opens the file and fills in what the system says of it, and a CFileHandle
 * closes it on every way out. No state is kept between calls. Failure comes back as 0 or nullopt,
 * and LastFileErrorText words the thread's last system error, so it has to be called before
 * another system call replaces that.
 */
#include "platform/Files.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/DiskFileReading.h"
#include "platform/win32/FileHandle.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

bool IsNotFound(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Serves both buffer types; the type of `contents` picks the ReadOpenDiskFile overload. The flags
// of 0 mean that a link at the path is followed.
template <typename Buffer>
int ReadWholeFileInto(const std::string& path, Buffer* contents, size_t zeroPadding,
                      uint64_t maxSize) {
    BY_HANDLE_FILE_INFORMATION information{};
    CFileHandle file(OpenDiskFile(path, 0, &information));
    return file.IsValid() && ReadOpenDiskFile(file.get(), DiskFileSize(information), zeroPadding,
                                              maxSize, contents)
               ? 1
               : 0;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::vector<uint8_t>* contents, size_t zeroPadding,
                  uint64_t maxSize) {
    return ReadWholeFileInto(path, contents, zeroPadding, maxSize);
}

int ReadWholeFile(const std::string& path, CZeroedBuffer* contents, size_t zeroPadding,
                  uint64_t maxSize) {
    return ReadWholeFileInto(path, contents, zeroPadding, maxSize);
}

int ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>* start,
                  uint64_t* size) {
    BY_HANDLE_FILE_INFORMATION information{};
    CFileHandle file(OpenDiskFile(path, 0, &information));
    if (!file.IsValid()) return 0;
    const uint64_t fileSize = DiskFileSize(information);
    // The smaller of the two sizes: asking for 4096 bytes of a 10-byte file allocates 10. The
    // result never exceeds `count`, so the cast to size_t loses nothing.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(count, fileSize)));
    int64_t got = ReadFully(file.get(), bytes.data(), bytes.size());
    if (got < 0) return 0;
    // The file may have shrunk since its size was taken; *size still receives the earlier figure.
    bytes.resize(static_cast<size_t>(got));
    *start = std::move(bytes);
    *size = fileSize;
    return 1;
}

int ReadFileInChunks(const std::string& path, size_t chunkSize,
                     const std::function<void(std::span<const uint8_t>)>& visit) {
    BY_HANDLE_FILE_INFORMATION information{};
    CFileHandle file(OpenDiskFile(path, 0, &information));
    return file.IsValid() && VisitOpenDiskFile(file.get(), chunkSize, visit) ? 1 : 0;
}

int RenameReplacing(const std::string& from, const std::string& to) {
    const std::wstring wideFrom = WidePath(from), wideTo = WidePath(to);
    if (wideFrom.empty() || wideTo.empty()) return 0;
    // Write-through: the call returns only once the rename is on disk.
    return MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 1
               : 0;
}

int RemoveFile(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return 0;
    // A file or folder that is already missing counts as removed, so removing twice succeeds. The
    // error is read only after DeleteFileW has failed.
    return DeleteFileW(wide.c_str()) || IsNotFound(GetLastError()) ? 1 : 0;
}

std::string LastFileErrorText() {
    // Saved first, because FormatMessageW may set an error of its own.
    const DWORD error = GetLastError();
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in `text`, hence the cast and the
    // LocalFree below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) return "error " + std::to_string(error);
    std::wstring message(text, length);
    LocalFree(text);
    // "Access is denied.\r\n" reads as the POSIX texts do: no line end, no full stop.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    return Utf8FromWide(message);
}

std::optional<FileIdentity> GetFileIdentity(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return std::nullopt;
    // No access is asked for, only the attributes; backup semantics let a folder be opened too.
    CFileHandle file(CreateFileW(wide.c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.IsValid() || !GetFileInformationByHandle(file.get(), &information)) {
        return std::nullopt;
    }
    // Hard links to one file give equal identities. The high half is widened before the shift, as
    // shifting a 32-bit value by 32 is undefined: high 1 and low 2 give 4294967298.
    return FileIdentity{information.dwVolumeSerialNumber,
                        (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace tovrel
