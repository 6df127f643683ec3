/*
 * Keeps at most one temporary file per object: the old one is removed first, and path_ is set only
 * once the new one is created, written and kept.
 */
#include "tools/patchmaker/packagefolder/TemporaryTextFile.h"

#include "platform/Files.h"
#include "platform/NewFile.h"

namespace tovrel {

CTemporaryTextFile::~CTemporaryTextFile() {
    if (!path_.empty()) (void)RemoveFile(path_);
}

int CTemporaryTextFile::Write(std::string_view text) {
    if (!path_.empty()) (void)RemoveFile(path_);
    path_.clear();
    CNewFile file;
    if (!file.CreateTemporary(".txt", FileAccess::OwnerOnly) ||
        !file.Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()}) || !file.Keep()) {
        return 0;
    }
    path_ = file.Path();
    return 1;
}

}  // namespace tovrel
