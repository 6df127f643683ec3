#include "platform/WritableFile.h"

#include <aclapi.h>
#include <windows.h>

#include <algorithm>

#include "platform/FolderHandle.h"
#include "platform/win32/FileHandle.h"
#include "platform/win32/OpenFileKind.h"
#include "platform/win32/OwnerOnlySecurity.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// The most one WriteFile call is given.
constexpr size_t kMaxWritePerCall = size_t{1} << 30;

HANDLE Handle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Whether something (a file, a folder, a link) has the name `path`.
bool NameExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Frees a security descriptor the system allocated when the scope ends.
class CLocalMemory {
  public:
    explicit CLocalMemory(void* memory) : memory_(memory) {}
    ~CLocalMemory() { LocalFree(memory_); }
    CLocalMemory(const CLocalMemory&) = delete;
    CLocalMemory& operator=(const CLocalMemory&) = delete;

  private:
    void* memory_;
};

}  // namespace

CWritableFile::~CWritableFile() {
    (void)Close();
}

CWritableFile::CreateResult CWritableFile::CreateExclusive(const std::string& path,
                                                           FileAccess access) {
    (void)Close();
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return CreateResult::Failed;
    // An owner-only file gets its own protected access list; an ordinary one inherits the
    // folder's, as the user's own new files do.
    COwnerOnlySecurity ownerOnly(FILE_ALL_ACCESS);
    SECURITY_ATTRIBUTES* security = nullptr;
    if (access == FileAccess::OwnerOnly) {
        security = ownerOnly.Attributes();
        if (security == nullptr) return CreateResult::Failed;
    }
    // CREATE_NEW fails on any existing name, and opening the reparse point itself means a link
    // or junction planted at the name is never written through.
    HANDLE handle =
        CreateFileW(wide.c_str(), GENERIC_WRITE | READ_CONTROL | WRITE_DAC | WRITE_OWNER,
                    FILE_SHARE_READ | FILE_SHARE_DELETE, security, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                           (error == ERROR_ACCESS_DENIED && NameExists(wide));
        return taken ? CreateResult::NameTaken : CreateResult::Failed;
    }
    handle_ = reinterpret_cast<intptr_t>(handle);
    return CreateResult::Created;
}

bool CWritableFile::OpenForAppend(const std::string& path) {
    (void)Close();
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return false;
    // Appending only: every write goes to the end, whoever else appends meanwhile. The reparse
    // point itself is opened, and refused below, so a link at the name is never written through.
    HANDLE handle = CreateFileW(wide.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        CloseHandle(handle);
        return false;
    }
    handle_ = reinterpret_cast<intptr_t>(handle);
    return true;
}

CWritableFile::CreateResult CWritableFile::CreateExclusiveIn(const CFolderHandle& folder,
                                                             const std::string& name,
                                                             FileAccess access) {
    // The folder handle holds every folder on the path open: the path names that very folder.
    return folder.IsOpen() ? CreateExclusive(folder.FolderPath() + name, access)
                           : CreateResult::Failed;
}

int CWritableFile::Write(const uint8_t* bytes, size_t length) {
    if (!IsOpen()) return 0;
    size_t done = 0;
    while (done < length) {
        DWORD wrote = 0;
        const DWORD asked = static_cast<DWORD>(std::min(length - done, kMaxWritePerCall));
        if (!WriteFile(Handle(handle_), bytes + done, asked, &wrote, nullptr) || wrote == 0) {
            return 0;
        }
        done += wrote;
    }
    return 1;
}

int CWritableFile::TakeAccessOf(const CFolderHandle& folder, const std::string& name) {
    if (!IsOpen() || !folder.IsOpen()) return 0;
    const std::wstring wide = WidePath(folder.FolderPath() + name);
    if (wide.empty()) return 0;
    // The file itself, never what a link there points to, and only a file (a cloud file kept on
    // this disk is one).
    CFileHandle source(CreateFileW(wide.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!source.IsValid() || !GetFileInformationByHandle(source.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        KindOfOpenFile(source.get()) != FileKind::Ordinary) {
        return 0;
    }
    PSID owner = nullptr, group = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(
            source.get(), SE_FILE_OBJECT,
            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
            &owner, &group, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return 0;
    }
    CLocalMemory descriptorFreer(descriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    // The replaced file's own entries, and whether it took further ones from its folder.
    const SECURITY_INFORMATION inheritance = (control & SE_DACL_PROTECTED) != 0
                                                 ? PROTECTED_DACL_SECURITY_INFORMATION
                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION;
    const bool copied =
        SetSecurityInfo(Handle(handle_), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance,
                        nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
    // Giving the file away needs a privilege an ordinary user lacks: best effort.
    (void)SetSecurityInfo(Handle(handle_), SE_FILE_OBJECT,
                          OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION, owner, group,
                          nullptr, nullptr);
    return copied ? 1 : 0;
}

int CWritableFile::Flush() {
    if (!IsOpen()) return 0;
    return FlushFileBuffers(Handle(handle_)) ? 1 : 0;
}

int CWritableFile::Close() {
    if (!IsOpen()) return 1;
    HANDLE handle = Handle(handle_);
    handle_ = kNoHandle;
    return CloseHandle(handle) ? 1 : 0;
}

}  // namespace tovrel
