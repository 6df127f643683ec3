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

int ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
    CNewFile file;
    return file.CreateBeside(path, FileAccess::AsReplaced) && file.Write(bytes) &&
                   file.ReplaceTarget()
               ? 1
               : 0;
}

}  // namespace tovrel
