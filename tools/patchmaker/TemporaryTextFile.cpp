/*
 * Keeps at most one temporary text file on disk, named by path_, which is empty when there is
 * none. Write removes the previous file before making another, and the destructor removes the last
 * one.
 */
#include "tools/patchmaker/TemporaryTextFile.h"

#include "platform/Files.h"
#include "platform/PseudoRandom.h"
#include "platform/TemporaryFolder.h"
#include "platform/WritableFile.h"

namespace tovrel {

namespace {

// Names tried before giving up when each one is taken.
constexpr int kNameAttempts = 100;

}  // namespace

CTemporaryTextFile::~CTemporaryTextFile() {
    if (!path_.empty()) (void)RemoveFile(path_);
}

int CTemporaryTextFile::Write(std::string_view text) {
    if (!path_.empty()) (void)RemoveFile(path_);
    // Cleared before any attempt, so that after a failed Write the destructor has no old name to
    // remove again.
    path_.clear();
    const std::string folder = GetTemporaryFolder();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = folder + "tovrel-patch-" + std::to_string(PseudoRandom()) + ".txt";
        CWritableFile file;
        switch (file.CreateExclusive(path, FileAccess::OwnerOnly)) {
            case CWritableFile::CreateResult::NameTaken:
                continue;
            case CWritableFile::CreateResult::Failed:
                return 0;
            case CWritableFile::CreateResult::Created:
                // Leaves only the switch, whereas the continue above moves the loop on to another
                // random name.
                break;
        }
        if (file.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()) &&
            file.Close()) {
            // Recorded only once the text is written and the file closed; a partly written file is
            // removed below instead.
            path_ = path;
            return 1;
        }
        (void)file.Close();
        (void)RemoveFile(path);
        return 0;
    }
    return 0;
}

}  // namespace tovrel
