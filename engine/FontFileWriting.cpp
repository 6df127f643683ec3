#include "engine/FontFileWriting.h"

#include "platform/NewFile.h"

namespace tovrel {

namespace {

// Writes `bytes` to a new file beside `path` with `access`, completes it, and renames it over
// `path` once `check` has accepted it.
int WriteBeside(const std::string& path, std::span<const uint8_t> bytes, FileAccess access,
                const std::function<bool(const std::string&)>& check) {
    CNewFile file;
    return file.CreateBeside(path, access) && file.Write(bytes) && file.Complete() &&
                   check(file.Path()) && file.ReplaceTarget()
               ? 1
               : 0;
}

}  // namespace

int WriteTemporaryFontFile(std::span<const uint8_t> bytes, std::string* path) {
    CNewFile file;
    if (!file.CreateTemporary("", FileAccess::OwnerOnly) || !file.Write(bytes) || !file.Keep()) {
        return 0;
    }
    *path = file.Path();
    return 1;
}

int ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteBeside(path, bytes, FileAccess::AsReplaced,
                       [](const std::string&) { return true; });
}

int WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes,
                     const std::function<bool(const std::string&)>& check) {
    return WriteBeside(path, bytes, FileAccess::Ordinary, check);
}

}  // namespace tovrel
