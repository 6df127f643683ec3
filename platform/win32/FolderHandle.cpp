#include "platform/FolderHandle.h"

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

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsReparsePoint(const BY_HANDLE_FILE_INFORMATION& information) {
    return (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Opens the folder at the wide path `path` and keeps others from renaming or removing it while
// the handle is open (no FILE_SHARE_DELETE). With links refused, a reparse point (a symbolic
// link, a junction) is opened itself and refused.
HANDLE OpenHeldFolder(const std::wstring& path, PathLinks links) {
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS |
                        (links == PathLinks::Refused ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE folder =
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, flags, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return folder;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(folder, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (links == PathLinks::Refused && IsReparsePoint(information))) {
        CloseHandle(folder);
        return INVALID_HANDLE_VALUE;
    }
    return folder;
}

// Where the components below the root begin in a path in the "\\?\" form: after "\\?\C:\" or
// "\\?\UNC\server\share\".
size_t RootLength(const std::wstring& path) {
    const std::wstring unc = L"\\\\?\\UNC\\";
    if (path.rfind(unc, 0) != 0) return std::min<size_t>(path.size(), 7);
    size_t end = path.find(L'\\', unc.size());
    end = end == std::wstring::npos ? end : path.find(L'\\', end + 1);
    return end == std::wstring::npos ? path.size() : end + 1;
}

// Opens the regular file `path` for reading, never through a reparse point. *information
// receives what the system says of it.
HANDLE OpenRegularFile(const std::wstring& path, BY_HANDLE_FILE_INFORMATION* information) {
    HANDLE file = CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, information) ||
        (information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        IsReparsePoint(*information)) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Reads up to `length` bytes; fewer only at the end of the file. -1 on an error.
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

}  // namespace

CFolderHandle::~CFolderHandle() {
    Close();
}

void CFolderHandle::Close() {
    for (intptr_t held : heldFolders_) CloseHandle(reinterpret_cast<HANDLE>(held));
    heldFolders_.clear();
    handle_ = kNoHandle;
    fileName_.clear();
    folderPath_.clear();
}

int CFolderHandle::OpenFolderOf(const std::string& path, PathLinks links) {
    Close();
    const auto separator = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    const size_t nameStart = static_cast<size_t>(path.rend() - separator);
    std::string name = path.substr(nameStart);
    if (name.empty() || name == "." || name == "..") return 0;
    if (!OpenFolder(path.substr(0, nameStart), links)) return 0;
    fileName_ = std::move(name);
    return 1;
}

int CFolderHandle::OpenFolder(const std::string& folderPath, PathLinks links) {
    Close();
    const std::wstring wide = WidePath(folderPath.empty() ? "." : folderPath);
    if (wide.empty()) return 0;
    // Every folder from the root down is held open, so none on the path can be renamed, removed
    // or swapped for a link while this object works in the folder by its path.
    size_t end = RootLength(wide);
    for (;;) {
        HANDLE folder = OpenHeldFolder(wide.substr(0, end), links);
        if (folder == INVALID_HANDLE_VALUE) {
            Close();
            return 0;
        }
        heldFolders_.push_back(reinterpret_cast<intptr_t>(folder));
        if (end >= wide.size()) break;
        end = wide.find(L'\\', end + 1);
        if (end == std::wstring::npos) end = wide.size();
    }
    handle_ = heldFolders_.back();
    folderPath_ = folderPath;
    if (!folderPath_.empty() && !IsSeparator(folderPath_.back())) folderPath_ += '\\';
    return 1;
}

int CFolderHandle::ReadWholeFile(const std::string& name, std::vector<uint8_t>* contents,
                                 size_t zeroPadding, uint64_t maxSize, uint64_t* names) const {
    if (!IsOpen()) return 0;
    BY_HANDLE_FILE_INFORMATION information{};
    CFileHandle file(OpenRegularFile(WidePath(folderPath_ + name), &information));
    if (!file.IsValid()) return 0;
    const uint64_t size = (uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    if (size > maxSize) return 0;
    try {
        std::vector<uint8_t> bytes;
        auto readFully = [&](uint8_t* into, size_t length) {
            return ReadFully(file.get(), into, length);
        };
        if (!ReadToEnd(static_cast<size_t>(size), maxSize, &bytes, readFully)) return 0;
        bytes.resize(bytes.size() + zeroPadding, 0);
        *contents = std::move(bytes);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    *names = information.nNumberOfLinks;
    return 1;
}

int CFolderHandle::ReadFileInChunks(
    const std::string& name, size_t chunkSize,
    const std::function<void(std::span<const uint8_t>)>& visit) const {
    if (!IsOpen()) return 0;
    BY_HANDLE_FILE_INFORMATION information{};
    CFileHandle file(OpenRegularFile(WidePath(folderPath_ + name), &information));
    if (!file.IsValid()) return 0;
    std::vector<uint8_t> chunk(chunkSize);
    for (;;) {
        const int64_t got = ReadFully(file.get(), chunk.data(), chunk.size());
        if (got < 0) return 0;
        if (got == 0) return 1;
        visit(std::span<const uint8_t>(chunk.data(), static_cast<size_t>(got)));
    }
}

int CFolderHandle::RenameReplacing(const std::string& from, const std::string& to) const {
    if (!IsOpen()) return 0;
    const std::wstring wideFrom = WidePath(folderPath_ + from);
    const std::wstring wideTo = WidePath(folderPath_ + to);
    // Write-through: the call returns only once the rename is on disk.
    return MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 1
               : 0;
}

int CFolderHandle::RemoveFile(const std::string& name) const {
    if (!IsOpen()) return 0;
    const std::wstring wide = WidePath(folderPath_ + name);
    if (DeleteFileW(wide.c_str())) return 1;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 1 : 0;
}

}  // namespace tovrel
