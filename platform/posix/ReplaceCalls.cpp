// On POSIX systems a file in use never keeps a rename from replacing it and no session holds a
// font file: a failed rename is never a hold, and there is nothing to release.

#include "platform/ReplaceCalls.h"

#include <time.h>

#include "platform/FolderHandle.h"

namespace tovrel {

namespace {

class CPosixReplaceCalls : public CReplaceCalls {
  public:
    uint32_t RenameReplacing(const CFolderHandle& folder, const std::string& from,
                             const std::string& to) const override {
        return folder.RenameReplacing(from, to) ? 0 : kErrorGenFailure;
    }
    uint32_t FileAttributes(const CFolderHandle&, const std::string&) const override { return 0; }
    int RenameAtRestart(const CFolderHandle& folder, const std::string& from,
                        const std::string& to) const override {
        return folder.RenameAtRestart(from, to);
    }
    bool IsSessionFont(const std::string&) const override { return false; }
    int ReleaseSessionFont(const std::string&) const override { return 0; }
    void LoadSessionFont(const std::string&, int) const override {}
    bool AwaitsRestart(const CFolderHandle&, const std::string&) const override { return false; }
    void Pause(int milliseconds) const override {
        timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
        while (nanosleep(&pause, &pause) != 0) {
        }
    }
};

}  // namespace

const CReplaceCalls& SystemReplaceCalls() {
    static const CPosixReplaceCalls calls;
    return calls;
}

}  // namespace tovrel
