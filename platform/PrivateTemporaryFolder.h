#pragma once
// The folder that holds the program's temporary files. The temporary folder is shared by every
// user, and the program's names there are easy to guess, so the files go into a folder of the
// program's own inside it: made exclusively under a name nobody can foresee and open to the
// running user only, no other user can take, plant or read a name in it.

#include <optional>
#include <string>

namespace tovrel {

// The program's private folder inside the temporary folder (GetTemporaryFolder), with its
// trailing separator: "tovrel-" and 16 random hexadecimal digits, made with owner-only access
// on the first call for that temporary folder and kept while the process runs. Made again when
// it has gone meanwhile. Nothing when none can be made (the temporary folder is missing or
// takes no new folder). When the process ends normally, each folder it made is removed with the
// files still in it; a child process forked from it leaves them alone.
std::optional<std::string> PrivateTemporaryFolder();

}  // namespace tovrel
