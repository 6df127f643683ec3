/*
 * Opens a disk file and reads ranges of it by absolute offset. Both ways of opening close the
 * previous file first, then record the handle, size and link count; ReadAt checks its range
 * against that recorded size. A failed open leaves the object closed, with size and link count
 * zero.
 */
#include "platform/ReadOnlyFile.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "platform/FolderHandle.h"
#include "platform/win32/DiskFileReading.h"

namespace tovrel {

namespace {

// The most one ReadFile call is asked for.
constexpr size_t kMaxReadPerCall = size_t{1} << 30;

}  // namespace

CReadOnlyFile::~CReadOnlyFile() {
    Close();
}

void CReadOnlyFile::Close() {
    if (IsOpen()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kNoHandle;
    size_ = 0;
    names_ = 0;
}

int CReadOnlyFile::OpenIn(const CFolderHandle& folder, const std::string& name) {
    Close();
    // The folders on the folder's path are held open by the handle, so its path still names it.
    if (!folder.IsOpen() || name.empty()) return 0;
    BY_HANDLE_FILE_INFORMATION information{};
    // The flag opens a link itself instead of following it; Open passes none.
    const HANDLE file =
        OpenDiskFile(folder.FolderPath() + name, FILE_FLAG_OPEN_REPARSE_POINT, &information);
    if (file == INVALID_HANDLE_VALUE) return 0;
    handle_ = reinterpret_cast<intptr_t>(file);
    size_ = DiskFileSize(information);
    names_ = information.nNumberOfLinks;
    return 1;
}

int CReadOnlyFile::Open(const std::string& path) {
    Close();
    BY_HANDLE_FILE_INFORMATION information{};
    const HANDLE file = OpenDiskFile(path, 0, &information);
    if (file == INVALID_HANDLE_VALUE) return 0;
    handle_ = reinterpret_cast<intptr_t>(file);
    size_ = DiskFileSize(information);
    names_ = information.nNumberOfLinks;
    return 1;
}

// All or nothing: `bytes` is replaced only once the whole range is read, and keeps its content on
// failure.
int CReadOnlyFile::ReadAt(uint64_t offset, size_t length, std::vector<uint8_t>* bytes) const {
    // Testing the offset first keeps the subtraction from wrapping, and no sum can overflow. With
    // size 10 and offset 8, length 2 passes and 3 is refused.
    if (!IsOpen() || offset > size_ || length > size_ - offset) return 0;
    try {
        std::vector<uint8_t> read(length);
        size_t done = 0;
        while (done < length) {
            const uint64_t at = offset + done;
            OVERLAPPED position{};
            position.Offset = static_cast<DWORD>(at);
            position.OffsetHigh = static_cast<DWORD>(at >> 32);
            // ReadFile counts in a DWORD, so a longer range takes several calls: 3 GiB needs at
            // least three.
            const DWORD asked = static_cast<DWORD>(std::min(length - done, kMaxReadPerCall));
            DWORD got = 0;
            if (!ReadFile(reinterpret_cast<HANDLE>(handle_), read.data() + done, asked, &got,
                          &position) ||
                got == 0) {
                return 0;  // an error, or the file shrank since it was opened
            }
            done += got;
        }
        *bytes = std::move(read);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

}  // namespace tovrel
