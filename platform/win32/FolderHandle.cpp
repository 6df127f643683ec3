#include "platform/FolderHandle.h"

#include <windows.h>

#include <algorithm>

#include "platform/Folders.h"
#include "platform/win32/DiskFileReading.h"
#include "platform/win32/FileHandle.h"
#include "platform/win32/OpenFileKind.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Opens the folder at the wide path `path` and keeps others from renaming or removing it while
// the handle is open (no FILE_SHARE_DELETE). With links refused, a link (a symbolic link, a
// junction) is opened itself and refused, and so is a folder whose content is elsewhere; a
// folder that is another kind of reparse point (one a cloud storage client keeps on this disk)
// is an ordinary folder.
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
        (links == PathLinks::Refused && KindOfOpenFile(folder) != FileKind::Ordinary)) {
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

// Renames the file `from` of the folder at `folder` over its file `to`, replacing it, in the way
// `flags` adds.
bool MoveInFolder(const std::string& folder, const std::string& from, const std::string& to,
                  DWORD flags) {
    const std::wstring wideFrom = WidePath(folder + from);
    const std::wstring wideTo = WidePath(folder + to);
    return MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | flags) != 0;
}

}  // namespace

CFolderHandle::~CFolderHandle() {
    Close();
}

void CFolderHandle::Close() {
    for (intptr_t held : heldFolders_) CloseHandle(reinterpret_cast<HANDLE>(held));
    heldFolders_.clear();
    if (inUseMark_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(inUseMark_));
    inUseMark_ = kNoHandle;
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
    return ReadWholeFileInto(name, contents, zeroPadding, maxSize, names);
}

int CFolderHandle::ReadWholeFile(const std::string& name, CZeroedBuffer* contents,
                                 size_t zeroPadding, uint64_t maxSize, uint64_t* names) const {
    return ReadWholeFileInto(name, contents, zeroPadding, maxSize, names);
}

int CFolderHandle::OpenSubfolder(const CFolderHandle& parent, const std::string& name) {
    Close();
    if (!parent.IsOpen() || name.empty() || name == "." || name == ".." ||
        std::any_of(name.begin(), name.end(), IsSeparator)) {
        return 0;
    }
    // The parent's folders stay held by copies of its handles; only the subfolder is opened.
    const HANDLE process = GetCurrentProcess();
    for (intptr_t held : parent.heldFolders_) {
        HANDLE copy = nullptr;
        if (!DuplicateHandle(process, reinterpret_cast<HANDLE>(held), process, &copy, 0, FALSE,
                             DUPLICATE_SAME_ACCESS)) {
            Close();
            return 0;
        }
        heldFolders_.push_back(reinterpret_cast<intptr_t>(copy));
    }
    const std::string path = parent.folderPath_ + name + '\\';
    HANDLE folder = OpenHeldFolder(WidePath(path), PathLinks::Followed);
    if (folder == INVALID_HANDLE_VALUE) {
        Close();
        return 0;
    }
    heldFolders_.push_back(reinterpret_cast<intptr_t>(folder));
    handle_ = heldFolders_.back();
    folderPath_ = path;
    return 1;
}

template <typename Buffer>
int CFolderHandle::ReadWholeFileInto(const std::string& name, Buffer* contents, size_t zeroPadding,
                                     uint64_t maxSize, uint64_t* names) const {
    if (!IsOpen()) return 0;
    BY_HANDLE_FILE_INFORMATION information{};
    CFileHandle file(OpenDiskFile(folderPath_ + name, FILE_FLAG_OPEN_REPARSE_POINT, &information));
    if (!file.IsValid() ||
        !ReadOpenDiskFile(file.get(), DiskFileSize(information), zeroPadding, maxSize, contents)) {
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
    CFileHandle file(OpenDiskFile(folderPath_ + name, FILE_FLAG_OPEN_REPARSE_POINT, &information));
    return file.IsValid() && VisitOpenDiskFile(file.get(), chunkSize, visit) ? 1 : 0;
}

int CFolderHandle::RenameReplacing(const std::string& from, const std::string& to) const {
    // Write-through: the call returns only once the rename is on disk.
    return IsOpen() && MoveInFolder(folderPath_, from, to, MOVEFILE_WRITE_THROUGH) ? 1 : 0;
}

int CFolderHandle::RenameAtRestart(const std::string& from, const std::string& to) const {
    if (!IsOpen()) return 0;
    // MOVEFILE_DELAY_UNTIL_REBOOT only records the rename in the registry (the Session
    // Manager's PendingFileRenameOperations), which needs administrator rights; the system
    // renames registered files early in its next start, before any program can hold them. Both
    // files must be on a local disk: the network is not there yet then.
    return MoveInFolder(folderPath_, from, to, MOVEFILE_DELAY_UNTIL_REBOOT) ? 1 : 0;
}

int CFolderHandle::RemoveFile(const std::string& name) const {
    if (!IsOpen()) return 0;
    const std::wstring wide = WidePath(folderPath_ + name);
    if (DeleteFileW(wide.c_str())) return 1;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 1 : 0;
}

int CFolderHandle::CreateOwnerOnlySubfolder(const std::string& name) const {
    return IsOpen() && CreateFolderExclusive(folderPath_ + name, 0700) ? 1 : 0;
}

int CFolderHandle::RemoveEmptySubfolder(const std::string& name) const {
    return IsOpen() && RemoveEmptyFolder(folderPath_ + name) ? 1 : 0;
}

int CFolderHandle::CloseAndRemove(const CFolderHandle& parent, const std::string& name) {
    Close();
    return parent.RemoveEmptySubfolder(name);
}

bool CFolderHandle::IsGuardedFromOthers() const {
    return IsOpen();
}

// The mark is a file that the marking handle alone may remove, made to go when that handle
// closes: the system closes it when the process ends, killed or not.
int CFolderHandle::MarkInUse() {
    if (!IsOpen()) return 0;
    const std::wstring wide = WidePath(folderPath_ + std::string(kInUseMarkName));
    HANDLE mark = CreateFileW(wide.c_str(), DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (mark == INVALID_HANDLE_VALUE) return 0;
    if (inUseMark_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(inUseMark_));
    inUseMark_ = reinterpret_cast<intptr_t>(mark);
    return 1;
}

bool CFolderHandle::TakeForRemoval() {
    if (!IsOpen()) return false;
    // Asking to remove the mark fails while its maker holds it; a mark that a power cut left
    // behind has no maker.
    const std::wstring wide = WidePath(folderPath_ + std::string(kInUseMarkName));
    HANDLE probe =
        CreateFileW(wide.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return true;
    }
    return GetLastError() == ERROR_FILE_NOT_FOUND;
}

std::optional<CFolderHandle::FileFacts> CFolderHandle::DescribeFile(const std::string& name) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const std::wstring wide = WidePath(folderPath_ + name);
    if (!IsOpen() || wide.empty() ||
        !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    // File times count 100-nanosecond steps from 1601; 1970 is 11644473600 seconds later.
    const uint64_t ticks =
        (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    const int64_t seconds = static_cast<int64_t>(ticks / 10000000) - 11644473600;
    const bool regular =
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    return FileFacts{regular, true, seconds};
}

}  // namespace tovrel
