/*
 * Writes the bytes to a new file beside the output and replaces the output only as the last step,
 * so a failed creation or write never reaches the existing file.
 */
#include "tools/patchmaker/packagefolder/OutputFile.h"

#include "platform/NewFile.h"

namespace tovrel {

int WriteOutputFile(const std::string& path, std::span<const uint8_t> bytes, std::string* reason) {
    CNewFile file;
    if (!file.CreateBeside(path, FileAccess::Ordinary)) {
        *reason = "cannot create a file in its folder";
        return 0;
    }
    if (!file.Write(bytes)) {
        *reason = "cannot write it (is the disk full?)";
        return 0;
    }
    if (!file.ReplaceTarget()) {
        *reason = "cannot replace it";
        return 0;
    }
    return 1;
}

}  // namespace tovrel
