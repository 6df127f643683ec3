#pragma once
// A new file opened for writing. It is only ever created, never opened when something already
// has its name, so no planted file or link can redirect what is written. The file is closed when
// the object is destroyed; nothing written is known to be on disk before Flush answers 1.
//
//     CWritableFile file;
//     if (file.CreateExclusive(path) != CWritableFile::CreateResult::Created) ...
//     if (!file.Write(bytes.data(), bytes.size()) || !file.Flush() || !file.Close()) ...

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovrel {

class CWritableFile {
  public:
    enum class CreateResult {
        Created,    // the file is new, empty and open for writing
        NameTaken,  // something (a file, a folder, a link, even a dangling one) has the name
        Failed,     // the folder is missing or not writable, or another error
    };

    // Owner read and write only: the default for files the program writes in shared folders.
    static constexpr unsigned kOwnerOnlyMode = 0600;

    CWritableFile() = default;
    ~CWritableFile();
    CWritableFile(const CWritableFile&) = delete;
    CWritableFile& operator=(const CWritableFile&) = delete;

    // Creates `path` with `mode` (permission bits, further limited by the process's umask).
    // Never follows a symbolic link and never opens an existing file. Closes any file this
    // object held before.
    [[nodiscard]] CreateResult CreateExclusive(const std::string& path,
                                               unsigned mode = kOwnerOnlyMode);

    // Appends all `length` bytes, however many calls the system needs. 0 on any error; what was
    // written before the error stays.
    [[nodiscard]] int Write(const uint8_t* bytes, size_t length);

    // Gives the file the permission bits of the file at `path` and, where the process may,
    // its owner and group. Answers 1 when the permission bits were copied (the owner is best
    // effort: only a privileged process can give a file away).
    [[nodiscard]] int CopyModeAndOwnerFrom(const std::string& path);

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
