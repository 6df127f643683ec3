#pragma once
// A folder opened once, for work on the files in it. Every operation names a file of that very
// folder, so nothing done to the folder's path afterwards (a folder on it renamed, or swapped for
// a link to another folder) changes which folder is read or written: what an administrator
// writes lands where the path led when the folder was opened, or nowhere.
//
//     CFolderHandle folder;
//     if (!folder.OpenFolderOf("/fonts/Font.otf")) ...      // folder.FileName() is "Font.otf"
//     folder.ReadWholeFile(folder.FileName(), &bytes, 0, kLargest, &names) ...

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LargeBuffer.h"

namespace tovrel {

// Whether the folders on a path may be symbolic links (on Windows, any reparse point).
enum class PathLinks {
    Refused,   // each folder on the path must be a real folder: for what an administrator writes
    Followed,  // links are followed as usual: for files a user names on a command line
};

class CFolderHandle {
  public:
    CFolderHandle() = default;
    ~CFolderHandle();
    CFolderHandle(const CFolderHandle&) = delete;
    CFolderHandle& operator=(const CFolderHandle&) = delete;

    // Opens the folder that holds the file at `path` (every component but the last; the current
    // folder when there is only one) and keeps the last component as FileName(). Answers 0
    // (the handle then closed) when a folder on the path is missing, is no folder, or, with
    // PathLinks::Refused, is a symbolic link; and when the path ends in a separator, "." or
    // "..".
    [[nodiscard]] int OpenFolderOf(const std::string& path, PathLinks links = PathLinks::Refused);

    // Opens the folder at `folderPath` itself (FileName() is then empty); 0 as above.
    [[nodiscard]] int OpenFolder(const std::string& folderPath,
                                 PathLinks links = PathLinks::Refused);

    // Opens the subfolder `name` of the open folder `parent` (FileName() is then empty), as a
    // walk of the folder tree goes down: on POSIX in `parent` itself and never through a
    // symbolic link, so a subfolder swapped for a link after `parent` was listed is not
    // entered; on Windows by its path below `parent`'s, whose folders stay held, reparse-point
    // folders included. 0 when it is missing or no folder.
    [[nodiscard]] int OpenSubfolder(const CFolderHandle& parent, const std::string& name);

    void Close();
    bool IsOpen() const { return handle_ != kNoHandle; }

    // The last component of the path given to OpenFolderOf.
    const std::string& FileName() const { return fileName_; }

    // The folder's path as given, ending in a separator ("" for the current folder): the
    // path of the folder's file `name` is FolderPath() + name. For names shown to people; the
    // operations below never resolve it again on POSIX.
    const std::string& FolderPath() const { return folderPath_; }

    // The open folder, for the platform layer's own use (CWritableFile): a descriptor on POSIX,
    // the folder's handle on Windows.
    intptr_t Handle() const { return handle_; }

    // Reads the regular file `name` of the folder whole into *contents, followed by
    // `zeroPadding` zero bytes, and the number of names it has (its hard links) into *names.
    // Never reads through a symbolic link. Answers 0, leaving both unchanged, when `name` is a
    // link or no regular file, cannot be read, holds more than `maxSize` bytes, or does not fit
    // in memory.
    [[nodiscard]] int ReadWholeFile(const std::string& name, std::vector<uint8_t>* contents,
                                    size_t zeroPadding, uint64_t maxSize, uint64_t* names) const;
    // The same into fresh memory that is not zero-filled before it is read into.
    [[nodiscard]] int ReadWholeFile(const std::string& name, CZeroedBuffer* contents,
                                    size_t zeroPadding, uint64_t maxSize, uint64_t* names) const;

    // Hands the regular file `name` of the folder to `visit` from its start to its end in pieces
    // of `chunkSize` bytes, never through a symbolic link. Answers 0 when it cannot be opened or
    // a read fails (`visit` may have seen some pieces then).
    [[nodiscard]] int ReadFileInChunks(
        const std::string& name, size_t chunkSize,
        const std::function<void(std::span<const uint8_t>)>& visit) const;

    // Renames `from` over `to`, both names in the folder, in one step (`to` names the old or the
    // new file at every moment; a link at `to` is replaced itself), then flushes the folder's
    // entries to disk.
    [[nodiscard]] int RenameReplacing(const std::string& from, const std::string& to) const;

    // Registers the renaming of `from` over `to` for the system's next start, for a `to` that
    // another program holds (on Windows, a font the system has loaded, until the next restart;
    // the caller tells so from what the rename answered, platform/HeldFileReplacement.h).
    // Answers 1 when it is registered; 0 when the system refuses. On POSIX a file in use never
    // keeps a rename from replacing it, so nothing is ever registered: always 0.
    [[nodiscard]] int RenameAtRestart(const std::string& from, const std::string& to) const;

    // Removes the file (or link) `name` of the folder: 1 when it is gone, also when it was
    // never there; 0 when it is still there.
    [[nodiscard]] int RemoveFile(const std::string& name) const;

    // Creates the subfolder `name`, open to the running user only. Answers 1 only when this
    // call created it: 0 when something (a file, a folder, a link) already has the name.
    [[nodiscard]] int CreateOwnerOnlySubfolder(const std::string& name) const;

    // Removes the empty subfolder `name`: 1 when it is gone, also when it was never there.
    [[nodiscard]] int RemoveEmptySubfolder(const std::string& name) const;

    // Closes this handle of the subfolder `name` of `parent`, emptied, and removes the folder:
    // 1 when it is gone. On POSIX the folder goes first, so that the lock of TakeForRemoval
    // lasts until it is gone; on Windows, where a folder held open cannot be removed, the
    // handle closes first.
    [[nodiscard]] int CloseAndRemove(const CFolderHandle& parent, const std::string& name);

    // Whether no other user can put, rename or remove a name in the folder: it belongs to the
    // administrator or to the running user, and nobody else may write in it, or only with the
    // sticky bit, which keeps each name its maker's (POSIX). Always true on Windows, where a
    // user's temporary folder lies in that user's own profile.
    bool IsGuardedFromOthers() const;

    // Marks the folder as in use by this process until the process ends or the handle is
    // closed: a shared lock on POSIX; on Windows the file kInUseMarkName in the folder, held
    // open and removed with the handle. 0 when the system refuses, when the folder was removed
    // before it could be marked (see TakeForRemoval), and on Windows also when the folder holds
    // that name.
    [[nodiscard]] int MarkInUse();

    // Takes the folder for removal when no process marks it in use (MarkInUse); false when one
    // does, or when the system cannot tell. A process that has just made the folder and is
    // about to mark it loses it: on POSIX an exclusive lock, held until this handle closes,
    // keeps its MarkInUse waiting until the folder is gone; on Windows, where nothing is held,
    // its mark keeps the folder from being emptied, or the folder is gone before it can be
    // marked. Not for the handle that marked the folder itself.
    [[nodiscard]] bool TakeForRemoval();

    // The file that marks a folder in use on Windows: a listing of the folder shows it there.
    static constexpr std::string_view kInUseMarkName = "tovrel-in-use";

    // What the system says of the file `name` of the folder, never through a link.
    struct FileFacts {
        bool isRegularFile = false;
        bool isOwnedByUser = false;   // by the user the process runs as (always on Windows)
        int64_t modifiedSeconds = 0;  // last written, in seconds since 1970
    };
    std::optional<FileFacts> DescribeFile(const std::string& name) const;

  private:
    template <typename Buffer>
    int ReadWholeFileInto(const std::string& name, Buffer* contents, size_t zeroPadding,
                          uint64_t maxSize, uint64_t* names) const;

    static constexpr intptr_t kNoHandle = -1;
    intptr_t handle_ = kNoHandle;
    std::string fileName_;
    std::string folderPath_;
    // Windows names files by path: there the folders on the path stay open, held so that none
    // can be renamed or removed meanwhile. Empty on POSIX, where the descriptor names the folder.
    std::vector<intptr_t> heldFolders_;
    intptr_t inUseMark_ = kNoHandle;  // Windows: the handle of MarkInUse's file
};

}  // namespace tovrel
