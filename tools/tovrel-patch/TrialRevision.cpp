#include "tools/tovrel-patch/TrialRevision.h"

#include "engine/FontFileWriting.h"
#include "engine/OpenTypeManager.h"
#include "platform/Files.h"
#include "platform/PathNames.h"
#include "platform/TemporaryFolder.h"
#include "tools/tovrel-patch/OneFontPackage.h"

namespace tovrel {

int CTrialRevision::Run(std::vector<uint8_t> patch, std::optional<std::vector<uint8_t>> sum,
                        const std::string& fontPath, STrialRevision* trial, std::string* reason) {
    std::vector<uint8_t> font;
    if (!ReadWholeFile(fontPath, &font)) {
        *reason = fontPath + ": cannot be read";
        return 0;
    }
    // A new private file of the temporary folder, as the program writes its own.
    std::string copyPath;
    if (!WriteTemporaryFontFile(font, &copyPath)) {
        *reason = GetTemporaryFolder() + ": no copy of " + fontPath + " can be made there";
        return 0;
    }
    const COneFontPackage package(std::move(patch), std::string(FileNamePart(copyPath)),
                                  std::move(sum));
    COpenTypeManager manager(package.Resources(), package);
    trial->result = manager.ReviseFont(copyPath, nullptr, nullptr, 1, 0);
    trial->proof = manager.proof;
    (void)RemoveFile(copyPath);
    return 1;
}

}  // namespace tovrel
