/*
 * Creates a file under an unused name, takes its bytes, and then either keeps it or renames it
 * over a target in the same folder. The create calls first discard whatever the object held, then
 * share one loop that picks the name. Complete must succeed before the rename, and ReplaceTarget
 * calls it itself. Until settled_ is set, Discard removes the file, so an early return on an error
 * needs no clean-up of its own.
 */
#include "platform/NewFile.h"

#include "platform/Clock.h"
#include "platform/HeldFileReplacement.h"
#include "platform/PrivateTemporaryFolder.h"
#include "platform/PseudoRandom.h"

namespace tovrel {

namespace {

// The names end in a number from 0 to 254: one pseudo-random number first, then the following
// ones in turn, so that every name of the current second is tried before giving up.
constexpr int kNameNumbers = 255;

}  // namespace

CNewFile::~CNewFile() {
    Discard();
}

int CNewFile::CreateTemporary(std::string_view extension, FileAccess access) {
    Discard();
    const CFolderHandle* folder = PrivateTemporaryFolder();
    return folder != nullptr ? CreateNumbered(*folder, "", extension, access) : 0;
}

int CNewFile::CreateBeside(const CFolderHandle& folder, FileAccess access) {
    Discard();
    return CreateBesideIn(folder, access);
}

int CNewFile::CreateBeside(const std::string& target, FileAccess access) {
    // Must come before ownFolder_ is opened anew: folder_ may point to it, and the earlier file is
    // removed through it.
    Discard();
    if (!ownFolder_.OpenFolderOf(target, PathLinks::Followed)) return 0;
    return CreateBesideIn(ownFolder_, access);
}

int CNewFile::CreateBesideIn(const CFolderHandle& folder, FileAccess access) {
    const std::string& target = folder.FileName();
    if (target.empty()) return 0;
    // Same folder, so the rename cannot cross file systems and replaces the target in one step.
    if (!CreateNumbered(folder, "." + target + ".", "", access)) return 0;
    target_ = target;
    return 1;
}

int CNewFile::CreateNumbered(const CFolderHandle& folder, const std::string& prefix,
                             std::string_view suffix, FileAccess access) {
    // A file that takes another's access is private until it has it.
    const FileAccess initial = access == FileAccess::AsReplaced ? FileAccess::OwnerOnly : access;
    const int first = PseudoRandom() % kNameNumbers;
    // Starting at 250, the numbers run 250 to 254, then 0 to 249, so each is tried once. Only a
    // taken name moves on to the next; another failure ends the loop.
    for (int attempt = 0; attempt < kNameNumbers; ++attempt) {
        std::string name = prefix + std::to_string(CurrentTimeSeconds()) +
                           std::to_string((first + attempt) % kNameNumbers) + std::string(suffix);
        switch (file_.CreateExclusiveIn(folder, name, initial)) {
            case CWritableFile::CreateResult::Created:
                folder_ = &folder;
                path_ = folder.FolderPath() + name;
                name_ = std::move(name);
                access_ = access;
                return 1;
            case CWritableFile::CreateResult::NameTaken:
                continue;
            case CWritableFile::CreateResult::Failed:
                return 0;
        }
    }
    return 0;
}

int CNewFile::Write(std::span<const uint8_t> bytes) {
    return file_.Write(bytes.data(), bytes.size());
}

int CNewFile::Keep() {
    // After a failed close settled_ stays false, so Discard still removes the file.
    if (!file_.IsOpen() || !file_.Close()) return 0;
    settled_ = true;
    return 1;
}

int CNewFile::Complete() {
    if (complete_) return 1;
    if (!file_.IsOpen() || target_.empty()) return 0;
    // Access is taken before the flush and while the file is still open; a failure leaves
    // complete_ false, which blocks the rename.
    if (access_ == FileAccess::AsReplaced && !file_.TakeAccessOf(*folder_, target_)) return 0;
    if (!file_.Flush() || !file_.Close()) return 0;
    complete_ = true;
    return 1;
}

int CNewFile::ReplaceTarget() {
    targetHeld_ = false;
    // Returns at once when the file is already complete, so a rename that failed can be tried
    // again without writing the file anew.
    if (!Complete()) return 0;
    const RenameOutcome outcome = RenameWaitingOutShortHolds(*calls_, *folder_, name_, target_);
    targetHeld_ = outcome == RenameOutcome::Held;
    if (outcome != RenameOutcome::Renamed) return 0;
    settled_ = true;
    return 1;
}

int CNewFile::ReplaceTargetAtRestart() {
    // Needs a preceding ReplaceTarget that ended as Held, as that alone sets targetHeld_.
    if (!complete_ || settled_ || !targetHeld_ ||
        !calls_->RenameAtRestart(*folder_, name_, target_)) {
        return 0;
    }
    // The new file must stay on disk for the later rename, so Discard may no longer remove it.
    settled_ = true;
    return 1;
}

void CNewFile::Discard() {
    (void)file_.Close();
    // Uses folder_ and name_, so it runs before they are cleared; a null folder_ means no file was
    // created.
    if (!settled_ && folder_ != nullptr) (void)folder_->RemoveFile(name_);
    folder_ = nullptr;
    name_.clear();
    path_.clear();
    target_.clear();
    complete_ = false;
    settled_ = false;
    targetHeld_ = false;
}

}  // namespace tovrel
