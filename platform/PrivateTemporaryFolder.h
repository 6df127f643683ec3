#pragma once
// The folder that holds the program's temporary files. The temporary folder is shared by every
// user, and the program's names there are easy to guess, so the files go into a folder of the
// program's own inside it: made exclusively under a name nobody can foresee and open to the
// running user only, no other user can take, plant or read a name in it. It is opened once and
// held: every file in it is made, read and removed in the open folder, never by a path that
// someone could re-point.

#include <string>

namespace tovrel {

class CFolderHandle;

// The program's private folder inside the temporary folder (GetTemporaryFolder), open:
// "tovrel-" and 16 random hexadecimal digits, made with owner-only access on the first call for
// that temporary folder and kept while the process runs; its FolderPath() ends with the
// separator. Made again when it has gone meanwhile. Null when none can be made (the temporary
// folder is missing or takes no new folder). The handle lives as long as the process.
//
// The temporary folder is used only when no other user can put or move a name in it
// (CFolderHandle::IsGuardedFromOthers): one that a user can write, as an administrator's
// inherited $TMPDIR may be, gives way to the system's (GetSystemTemporaryFolder). The first
// call for a temporary folder also removes the private folders that earlier runs left there,
// with their files, once the process that made each has gone. When the process ends normally,
// each folder it made is removed with the files still in it; a child process forked from it
// leaves them alone.
const CFolderHandle* PrivateTemporaryFolder();

// Removes the file at `path` when it is a file of the private folder, by its name in the open
// folder. Answers 1 when it is gone (also when it never was there); 0 when it is still there or
// `path` does not lie in the private folder.
[[nodiscard]] int RemovePrivateTemporaryFile(const std::string& path);

}  // namespace tovrel
