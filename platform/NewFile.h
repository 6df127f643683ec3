#pragma once
// The one way the program makes a file: under a name nobody had (made exclusively, never through
// a link or over an existing file, so nothing planted in a shared folder can redirect it), with
// the access the caller asks for, and either kept under that name or swapped in for another file
// atomically and durably. A file that is neither kept nor swapped in is removed when the object
// goes away, so a failure leaves nothing behind.
//
//     CNewFile file;  // a private temporary file
//     if (!file.CreateTemporary(".ini", FileAccess::OwnerOnly) || !file.Write(bytes) ||
//         !file.Keep()) ...
//     use(file.Path());
//
//     CNewFile file;  // the durable replacement of the file `folder` was opened for
//     if (!file.CreateBeside(folder, FileAccess::AsReplaced) || !file.Write(bytes) ||
//         !file.ReplaceTarget()) ...
//
//     CNewFile file;  // the same, read back before it takes the place of `path`
//     if (!file.CreateBeside(path, FileAccess::Ordinary) || !file.Write(bytes) ||
//         !file.Complete() || !Check(file.Path()) || !file.ReplaceTarget()) ...

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/FolderHandle.h"
#include "platform/ReplaceCalls.h"
#include "platform/WritableFile.h"

namespace tovrel {

class CNewFile {
  public:
    // The rename over the target, and its registration for the next start, go through `calls`
    // (borrowed: it must outlive the object).
    explicit CNewFile(const CReplaceCalls& calls = SystemReplaceCalls()) : calls_(&calls) {}
    ~CNewFile();
    CNewFile(const CNewFile&) = delete;
    CNewFile& operator=(const CNewFile&) = delete;

    // Creates a file in the program's private temporary folder (platform/PrivateTemporaryFolder.h)
    // named by the seconds since 1970 and a number from 0 to 254, in decimal one after the other,
    // followed by `extension` ("" or ".ini"): the name form of the program's temporary files. The
    // number starts pseudo-random and goes through every other one when a name is taken. Answers
    // 0 when there is no private folder, it takes no new file or every name is taken. `access` is
    // OwnerOnly or Ordinary.
    [[nodiscard]] int CreateTemporary(std::string_view extension, FileAccess access);

    // Creates a file in the open `folder` beside its file folder.FileName(), under a hidden
    // name made from that name, to take its place with ReplaceTarget. With AsReplaced it gets
    // the target's access there, and the target must exist by then and be a regular file. The
    // folder is borrowed until ReplaceTarget or the object's end; every step works in it.
    [[nodiscard]] int CreateBeside(const CFolderHandle& folder, FileAccess access);

    // The same beside the file at `target`, a path a user named: its folder is opened once,
    // following links on the way (PathLinks::Followed).
    [[nodiscard]] int CreateBeside(const std::string& target, FileAccess access);

    // Appends all of `bytes`. 0 on an error, or when no file is open.
    [[nodiscard]] int Write(std::span<const uint8_t> bytes);

    // Closes the file and keeps it at Path(). 0 when the system reports a late write error (the
    // file is then removed).
    [[nodiscard]] int Keep();

    // Gives the file its access, waits until its bytes are on disk and closes it, still under
    // its own name, so that it can be read back before it takes the target's place. 0 on an
    // error, or when no file of CreateBeside is open; the file is then no use.
    [[nodiscard]] int Complete();

    // Completes the file (unless Complete did) and renames it over the target of CreateBeside,
    // then flushes the folder's entry; a target that another program holds for a moment is
    // waited for (platform/HeldFileReplacement.h). Whatever happens, the target names either
    // its old file or the complete new one. 0 when the target is left as it was (the new file
    // is then removed with the object, unless ReplaceTargetAtRestart keeps it).
    [[nodiscard]] int ReplaceTarget();

    // Whether the last ReplaceTarget failed only because another program holds the target
    // beyond the short wait (on Windows a font the system or a program has loaded).
    bool IsTargetHeld() const { return targetHeld_; }

    // For a target that another program holds (IsTargetHeld): keeps the complete new file under
    // its own name and registers its renaming over the target for the system's next start
    // (CFolderHandle::RenameAtRestart). 0 when the target is not held, the file is not
    // complete or replaced already, or the system refuses: the new file is then removed with
    // the object, as after any failed ReplaceTarget.
    [[nodiscard]] int ReplaceTargetAtRestart();

    // The file's path; empty before a Create succeeded.
    const std::string& Path() const { return path_; }
    // The open folder the file is in, and its name there: for reading or removing it later
    // without its path. Null and empty before a Create succeeded.
    const CFolderHandle* Folder() const { return folder_; }
    const std::string& Name() const { return name_; }

  private:
    int CreateBesideIn(const CFolderHandle& folder, FileAccess access);
    int CreateNumbered(const CFolderHandle& folder, const std::string& prefix,
                       std::string_view suffix, FileAccess access);
    void Discard();

    const CReplaceCalls* calls_;
    CWritableFile file_;
    CFolderHandle ownFolder_;                // the folder this object opened itself
    const CFolderHandle* folder_ = nullptr;  // the folder the file is in
    std::string name_;                       // the file's name there
    std::string path_;
    std::string target_;  // the name of the file to replace, in the same folder
    FileAccess access_ = FileAccess::OwnerOnly;
    bool complete_ = false;  // on disk and closed, under its own name
    bool settled_ = false;   // kept or swapped in: no longer ours to remove
    bool targetHeld_ = false;
};

}  // namespace tovrel
