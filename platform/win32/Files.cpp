#include "platform/Files.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "platform/ReadToEnd.h"
#include "platform/win32/FileHandle.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// The most one ReadFile call is asked for.
constexpr size_t kMaxReadPerCall = size_t{1} << 30;

// Opens the disk file at `path` for reading, letting others read, write, rename and delete it
// meanwhile (as a POSIX descriptor would). Folders, pipes and devices give an invalid handle.
// *size receives the size the system reports.
HANDLE OpenDiskFile(const std::string& path, size_t* size) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return INVALID_HANDLE_VALUE;
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return handle;
    LARGE_INTEGER length{};
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !GetFileSizeEx(handle, &length) || length.QuadPart < 0) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    *size = static_cast<size_t>(length.QuadPart);
    return handle;
}

// Reads up to `length` bytes; fewer only at the end of the file. -1 on an error.
int64_t ReadFully(HANDLE handle, uint8_t* into, size_t length) {
    size_t done = 0;
    while (done < length) {
        DWORD got = 0;
        const DWORD asked = static_cast<DWORD>(std::min(length - done, kMaxReadPerCall));
        if (!ReadFile(handle, into + done, asked, &got, nullptr)) return -1;
        if (got == 0) break;
        done += got;
    }
    return static_cast<int64_t>(done);
}

bool IsNotFound(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::vector<uint8_t>* contents, size_t zeroPadding,
                  uint64_t maxSize) {
    size_t size = 0;
    CFileHandle file(OpenDiskFile(path, &size));
    if (!file.IsValid() || size > maxSize) return 0;
    try {
        std::vector<uint8_t> bytes;
        auto readFully = [&](uint8_t* into, size_t length) {
            return ReadFully(file.get(), into, length);
        };
        if (!ReadToEnd(size, maxSize, &bytes, readFully)) return 0;
        bytes.resize(bytes.size() + zeroPadding, 0);
        *contents = std::move(bytes);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    return 1;
}

int ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>* start,
                  uint64_t* size) {
    size_t fileSize = 0;
    CFileHandle file(OpenDiskFile(path, &fileSize));
    if (!file.IsValid()) return 0;
    std::vector<uint8_t> bytes(std::min(count, fileSize));
    int64_t got = ReadFully(file.get(), bytes.data(), bytes.size());
    if (got < 0) return 0;
    bytes.resize(static_cast<size_t>(got));
    *start = std::move(bytes);
    *size = fileSize;
    return 1;
}

int ReadFileInChunks(const std::string& path, size_t chunkSize,
                     const std::function<void(std::span<const uint8_t>)>& visit) {
    size_t size = 0;
    CFileHandle file(OpenDiskFile(path, &size));
    if (!file.IsValid()) return 0;
    std::vector<uint8_t> chunk(chunkSize);
    for (;;) {
        int64_t got = ReadFully(file.get(), chunk.data(), chunk.size());
        if (got < 0) return 0;
        if (got == 0) return 1;
        visit(std::span<const uint8_t>(chunk.data(), static_cast<size_t>(got)));
    }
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
    return DeleteFileW(wide.c_str()) || IsNotFound(GetLastError()) ? 1 : 0;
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
    return FileIdentity{information.dwVolumeSerialNumber,
                        (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace tovrel
