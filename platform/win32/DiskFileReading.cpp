#include "platform/win32/DiskFileReading.h"

#include <algorithm>

#include "platform/ReadToEnd.h"
#include "platform/win32/OpenFileKind.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// The most one ReadFile call is asked for.
constexpr size_t kMaxReadPerCall = size_t{1} << 30;

HANDLE OpenForReading(const std::wstring& path, DWORD flags) {
    return CreateFileW(path.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | flags, nullptr);
}

bool IsSameFile(const BY_HANDLE_FILE_INFORMATION& first, const BY_HANDLE_FILE_INFORMATION& second) {
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// With links refused, `handle` was opened with FILE_FLAG_OPEN_REPARSE_POINT: the reparse point
// itself. A link and a placeholder whose content is elsewhere are refused (an invalid handle).
// A file that is another kind of reparse point (a cloud file kept on this disk, a deduplicated
// file) has its content served by the file system's filter only when it is opened without that
// flag: it is opened again so, and kept only when that is still the very same file. Takes
// `handle` over.
HANDLE ThroughOrdinaryReparsePoint(HANDLE handle, const std::wstring& path, DWORD flags,
                                   BY_HANDLE_FILE_INFORMATION* information) {
    if (KindOfOpenFile(handle) != FileKind::Ordinary) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    if ((information->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return handle;
    HANDLE served = OpenForReading(path, flags & ~DWORD{FILE_FLAG_OPEN_REPARSE_POINT});
    BY_HANDLE_FILE_INFORMATION servedInformation{};
    const bool same = served != INVALID_HANDLE_VALUE &&
                      GetFileInformationByHandle(served, &servedInformation) &&
                      IsSameFile(*information, servedInformation);
    CloseHandle(handle);
    if (!same) {
        if (served != INVALID_HANDLE_VALUE) CloseHandle(served);
        return INVALID_HANDLE_VALUE;
    }
    *information = servedInformation;
    return served;
}

}  // namespace

HANDLE OpenDiskFile(const std::string& path, DWORD flags, BY_HANDLE_FILE_INFORMATION* information) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return INVALID_HANDLE_VALUE;
    HANDLE handle = OpenForReading(wide, flags);
    if (handle == INVALID_HANDLE_VALUE) return handle;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, information) ||
        (information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    const bool linksRefused = (flags & FILE_FLAG_OPEN_REPARSE_POINT) != 0;
    return linksRefused ? ThroughOrdinaryReparsePoint(handle, wide, flags, information) : handle;
}

uint64_t DiskFileSize(const BY_HANDLE_FILE_INFORMATION& information) {
    return (uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
}

int64_t ReadFully(HANDLE file, uint8_t* into, size_t length) {
    size_t done = 0;
    while (done < length) {
        DWORD got = 0;
        const DWORD asked = static_cast<DWORD>(std::min(length - done, kMaxReadPerCall));
        if (!ReadFile(file, into + done, asked, &got, nullptr)) return -1;
        if (got == 0) break;
        done += got;
    }
    return static_cast<int64_t>(done);
}

int ReadOpenDiskFile(HANDLE file, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                     std::vector<uint8_t>* contents) {
    return ReadOpenFileWhole(
        expectedSize, zeroPadding, maxSize, contents,
        [&](uint8_t* into, size_t length) { return ReadFully(file, into, length); });
}

int ReadOpenDiskFile(HANDLE file, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                     CZeroedBuffer* contents) {
    return ReadOpenFileWhole(
        expectedSize, zeroPadding, maxSize, contents,
        [&](uint8_t* into, size_t length) { return ReadFully(file, into, length); });
}

int VisitOpenDiskFile(HANDLE file, size_t chunkSize,
                      const std::function<void(std::span<const uint8_t>)>& visit) {
    return VisitOpenFileInPieces(chunkSize, visit, [&](uint8_t* into, size_t length) {
        return ReadFully(file, into, length);
    });
}

}  // namespace tovrel
