#include "engine/FontFileWriting.h"

#include "platform/NewFile.h"

namespace tovrel {

int WriteTemporaryFontFile(std::span<const uint8_t> bytes, std::string* path) {
    CNewFile file;
    if (!file.CreateTemporary("", FileAccess::OwnerOnly) || !file.Write(bytes) || !file.Keep()) {
        return 0;
    }
    *path = file.Path();
    return 1;
}

int ReplaceFileDurably(const CFolderHandle& folder, std::span<const uint8_t> bytes) {
    CNewFile file;
    return file.CreateBeside(folder, FileAccess::AsReplaced) && file.Write(bytes) &&
                   file.ReplaceTarget()
               ? 1
               : 0;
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
