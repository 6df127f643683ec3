#include "tools/tovrel-patch/TrialRevision.h"

#include "engine/FontFileWriting.h"
#include "engine/OpenTypeManager.h"
#include "platform/Files.h"
#include "platform/PathNames.h"
#include "platform/TemporaryFolder.h"
#include "tools/tovrel-patch/OneFontPackage.h"

namespace tovrel {

int CTrialRevision::Run(std::vector<uint8_t> patch, std::optional<std::vector<uint8_t>> sum,
                        const std::string& fontPath, TrialRevision* trial, std::string* reason) {
    std::vector<uint8_t> start;
    uint64_t size = 0;
    if (!ReadFileStart(fontPath, 0, &start, &size)) {
        *reason = fontPath + ": cannot be read";
        return 0;
    }
    // A new private name in the temporary folder, as the program makes its own, for the revised
    // font; the font itself is only read, and the revised one is written once.
    std::string revisedPath;
    if (!CreateTemporaryFontFile(&revisedPath)) {
        *reason = GetTemporaryFolder() + ": no revised copy of " + fontPath + " can be made there";
        return 0;
    }
    const COneFontPackage package(std::move(patch), std::string(FileNamePart(revisedPath)),
                                  std::move(sum));
    COpenTypeManager manager(package.Resources(), package);
    trial->result = manager.ReviseFontInto(fontPath, revisedPath, nullptr, nullptr);
    trial->proof = manager.proof;
    trial->nameLayoutRefused = manager.nameLayoutRefused;
    (void)RemoveFile(revisedPath);
    return 1;
}

}  // namespace tovrel
