/*
 * Writes font data through CNewFile, chaining the steps with short-circuit operators so that a
 * failed one skips all that follow. ReplaceFileDurably is ReplaceFileOrAtRestart with the restart
 * ruled out. The caller's check comes at different moments: WriteFileDurably asks it before the
 * rename, ReplaceFileOrAtRestart only after a rename has failed.
 */
#include "engine/FontFileWriting.h"

#include "platform/NewFile.h"

namespace tovrel {

int CreateTemporaryFontFile(std::string* path) {
    CNewFile file;
    // On failure *path is not touched, so BuildRevisedFont clears its string before calling.
    if (!file.CreateTemporary("", FileAccess::OwnerOnly) || !file.Keep()) {
        return 0;
    }
    *path = file.Path();
    return 1;
}

int ReplaceFileDurably(const CFolderHandle& folder, std::span<const uint8_t> bytes) {
    // With a check that answers false, AtRestart cannot come back, and the result fits into 1 or
    // 0.
    const auto neverLater = [](const std::string&) { return false; };
    return ReplaceFileOrAtRestart(folder, bytes, neverLater, SystemReplaceCalls()) ==
                   Replacement::Replaced
               ? 1
               : 0;
}

Replacement ReplaceFileOrAtRestart(const CFolderHandle& folder, std::span<const uint8_t> bytes,
                                   const std::function<bool(const std::string&)>& check,
                                   const CReplaceCalls& calls) {
    CNewFile file(calls);
    if (!file.CreateBeside(folder, FileAccess::AsReplaced) || !file.Write(bytes) ||
        !file.Complete()) {
        return Replacement::NotReplaced;
    }
    if (file.ReplaceTarget()) return Replacement::Replaced;
    return check(file.Path()) && file.ReplaceTargetAtRestart() ? Replacement::AtRestart
                                                               : Replacement::NotReplaced;
}

int WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes,
                     const std::function<bool(const std::string&)>& check) {
    CNewFile file;
    return file.CreateBeside(path, FileAccess::Ordinary) && file.Write(bytes) && file.Complete() &&
                   check(file.Path()) && file.ReplaceTarget()
               ? 1
               : 0;
}

}  // namespace tovrel
