#include "platform/NewFile.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/PathNames.h"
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
    const std::optional<std::string> folder = PrivateTemporaryFolder();
    return folder ? CreateNumbered(*folder, extension, access) : 0;
}

int CNewFile::CreateBeside(const std::string& target, FileAccess access) {
    const std::string_view name = FileNamePart(target);
    const std::string_view folder = std::string_view(target).substr(0, target.size() - name.size());
    // Same folder, so the rename cannot cross file systems and replaces the target in one step.
    if (!CreateNumbered(std::string(folder) + "." + std::string(name) + ".", "", access)) return 0;
    target_ = target;
    return 1;
}

int CNewFile::CreateNumbered(const std::string& prefix, std::string_view suffix,
                             FileAccess access) {
    Discard();
    // A file that takes another's access is private until it has it.
    const FileAccess initial = access == FileAccess::AsReplaced ? FileAccess::OwnerOnly : access;
    const int first = PseudoRandom() % kNameNumbers;
    for (int attempt = 0; attempt < kNameNumbers; ++attempt) {
        std::string path = prefix + std::to_string(CurrentTimeSeconds()) +
                           std::to_string((first + attempt) % kNameNumbers) + std::string(suffix);
        switch (file_.CreateExclusive(path, initial)) {
            case CWritableFile::CreateResult::Created:
                path_ = std::move(path);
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
    if (!file_.IsOpen() || !file_.Close()) return 0;
    settled_ = true;
    return 1;
}

int CNewFile::Complete() {
    if (complete_) return 1;
    if (!file_.IsOpen() || target_.empty()) return 0;
    if (access_ == FileAccess::AsReplaced && !file_.TakeAccessOf(target_)) return 0;
    if (!file_.Flush() || !file_.Close()) return 0;
    complete_ = true;
    return 1;
}

int CNewFile::ReplaceTarget() {
    if (!Complete() || !RenameReplacing(path_, target_)) return 0;
    settled_ = true;
    return 1;
}

void CNewFile::Discard() {
    (void)file_.Close();
    if (!settled_ && !path_.empty()) (void)RemoveFile(path_);
    path_.clear();
    target_.clear();
    complete_ = false;
    settled_ = false;
}

}  // namespace tovrel
