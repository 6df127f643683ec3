#pragma once
// The renames registered for the system's next start (MoveFileExW with
// MOVEFILE_DELAY_UNTIL_REBOOT), as the Session Manager keeps them in the registry. Only the win32
// implementations include this.

#include <string>
#include <vector>

namespace tovrel {

// Where the system keeps them: in values of the Session Manager's key under HKEY_LOCAL_MACHINE,
// the first written by MoveFileExW, the second by some installers; it takes the renames of both.
inline constexpr const wchar_t* kSessionManagerKey =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
inline constexpr const wchar_t* kPendingRenameValues[] = {L"PendingFileRenameOperations",
                                                          L"PendingFileRenameOperations2"};

// The path of a file as the registered renames name it: "\??\" and its full path.
std::wstring RestartRecordedPath(const std::string& path);

// Whether the file `recorded` (RestartRecordedPath) is the one to rename or remove in one of the
// `registered` names: pairs of the file and its new name ("!" before it when it replaces a file,
// empty when the file is removed). Names are compared as the file system does, without regard
// to case; a new name is no file to rename.
bool IsRegisteredRenameSource(const std::vector<std::wstring>& registered,
                              const std::wstring& recorded);

// Whether the file at `path` is to be renamed or removed at the next start. Yes also when the
// system cannot tell: a file that may wait for the restart must not be taken for a leftover.
bool AwaitsRenameAtRestart(const std::string& path);

}  // namespace tovrel
