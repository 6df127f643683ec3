#pragma once
// A new file opened for writing: what the system gives CNewFile (platform/NewFile.h), which
// the rest of the program uses. It is only ever created, never opened when something already has
// its name, so no planted file or link can redirect what is written. The file is closed when the
// object is destroyed; nothing written is known to be on disk before Flush answers 1.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovrel {

class CFolderHandle;

// Who may use a new file. Callers say what they mean; each system turns it into its own
// permissions (mode bits on POSIX, a security descriptor on Windows).
enum class FileAccess {
    OwnerOnly,   // only the user who runs the program: temporary files in shared folders
    Ordinary,    // what the user's own new files get (POSIX: read and write for the owner, read
                 // for others, as the umask allows)
    AsReplaced,  // the access of the file it replaces, its owner too where the process may
};

class CWritableFile {
  public:
    enum class CreateResult {
        Created,    // the file is new, empty and open for writing
        NameTaken,  // something (a file, a folder, a link, even a dangling one) has the name
        Failed,     // the folder is missing or not writable, or another error
    };

    CWritableFile() = default;
    ~CWritableFile();
    CWritableFile(const CWritableFile&) = delete;
    CWritableFile& operator=(const CWritableFile&) = delete;

    // Creates `path` with `access` (OwnerOnly or Ordinary; AsReplaced is given by TakeAccessOf
    // once the replaced file is known). Never follows a symbolic link and never opens an existing
    // file. Closes any file this object held before.
    [[nodiscard]] CreateResult CreateExclusive(const std::string& path, FileAccess access);

    // Opens the regular file `path` to add to its end, making it (Ordinary access) when it does
    // not exist: for a log that grows from run to run. Never writes through a symbolic link
    // (or, on Windows, any reparse point) at `path`, nor into anything but a regular file.
    // Closes any file this object held before. Answers false when the file cannot be opened so.
    [[nodiscard]] bool OpenForAppend(const std::string& path);

    // CreateExclusive of the file `name` in the open folder `folder`.
    [[nodiscard]] CreateResult CreateExclusiveIn(const CFolderHandle& folder,
                                                 const std::string& name, FileAccess access);

    // Appends all `length` bytes, however many calls the system needs. 0 on any error; what was
    // written before the error stays.
    [[nodiscard]] int Write(const uint8_t* bytes, size_t length);

    // Gives the file the access of the regular file `name` of `folder` (never of a link there):
    // its permissions and, where the process may, its owner and group. Answers 1 when the
    // permissions were copied (the owner is best effort: only a privileged process can give a
    // file away).
    [[nodiscard]] int TakeAccessOf(const CFolderHandle& folder, const std::string& name);

    // Waits until the bytes written so far are on disk.
    [[nodiscard]] int Flush();

    // Closes the file; 0 when the system reports a late write error. Closing twice is harmless.
    [[nodiscard]] int Close();

    bool IsOpen() const { return handle_ != kNoHandle; }

  private:
    static constexpr intptr_t kNoHandle = -1;
    intptr_t handle_ = kNoHandle;  // a file descriptor on POSIX, a HANDLE on Windows
};

}  // namespace tovrel
