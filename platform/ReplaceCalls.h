#pragma once
// The system calls whose answers decide how a file that other programs may hold is replaced:
// the rename and its error code, the file's attributes, the registration for the next start,
// and the user's session's copy of a font. One narrow seam, so that the decisions
// (platform/HeldFileReplacement.h, the engine's replacement of an installed font) are tested
// with the answers that only a real Windows machine gives.

#include <cstdint>
#include <string>

namespace tovrel {

class CFolderHandle;

// The error codes the decisions read, as Windows numbers them (GetLastError).
inline constexpr uint32_t kErrorAccessDenied = 5;
inline constexpr uint32_t kErrorGenFailure = 31;  // what the POSIX calls answer for any failure
inline constexpr uint32_t kErrorSharingViolation = 32;
inline constexpr uint32_t kErrorLockViolation = 33;
inline constexpr uint32_t kErrorUserMappedFile = 1224;

class CReplaceCalls {
  public:
    virtual ~CReplaceCalls() = default;

    // CFolderHandle::RenameReplacing: 0 when `from` replaced `to`, else the system's error code
    // (on POSIX kErrorGenFailure, whatever failed: a file in use never keeps a rename there from
    // replacing it).
    virtual uint32_t RenameReplacing(const CFolderHandle& folder, const std::string& from,
                                     const std::string& to) const = 0;

    // The attributes of the file `name` of `folder` (platform/FileKind.h's bits); 0 when they
    // cannot be read, and always on POSIX.
    virtual uint32_t FileAttributes(const CFolderHandle& folder, const std::string& name) const = 0;

    // CFolderHandle::RenameAtRestart: 1 when the rename is registered for the next start.
    virtual int RenameAtRestart(const CFolderHandle& folder, const std::string& from,
                                const std::string& to) const = 0;

    // Whether the font file at `path` is one the user's session loads when it starts: on
    // Windows a file of the system's or a user's Fonts folder, or one the registry lists as
    // installed. Never on POSIX, where no session holds a font file.
    virtual bool IsSessionFont(const std::string& path) const = 0;

    // Releases the session's copy of the font file at `path`, as often as the session loaded
    // it: the number of releases, 0 when it had none to release or refuses.
    virtual int ReleaseSessionFont(const std::string& path) const = 0;

    // Loads the font file at `path` into the session `times` times, as often as it was
    // released: what the file holds now, old or new.
    virtual void LoadSessionFont(const std::string& path, int times) const = 0;

    // Whether the file `name` of `folder` waits there for the next start, registered by
    // RenameAtRestart in an earlier run: then it is no leftover, even when no process of the
    // program holds it. On Windows, also when the system cannot tell; never on POSIX, where
    // nothing is registered.
    virtual bool AwaitsRestart(const CFolderHandle& folder, const std::string& name) const = 0;

    // Sleeps `milliseconds` on the program's one thread.
    virtual void Pause(int milliseconds) const = 0;
};

// The calls of the running system.
const CReplaceCalls& SystemReplaceCalls();

}  // namespace tovrel
