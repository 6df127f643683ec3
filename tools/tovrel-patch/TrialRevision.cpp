#include "tools/tovrel-patch/TrialRevision.h"

#include "engine/OpenTypeManager.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/PathNames.h"
#include "platform/PseudoRandom.h"
#include "platform/TemporaryFolder.h"
#include "platform/WritableFile.h"
#include "tools/tovrel-patch/OneFontPackage.h"

namespace tovrel {

namespace {

constexpr int kNameAttempts = 100;

// Creates a new private file "tovrel-trial-<seconds>-<n>.otf" in the temporary folder, its name
// ending in ".otf" as the program's catalogue expects, and answers its path.
std::optional<std::string> CreateTrialFile(CWritableFile* file) {
    const int first = PseudoRandom();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string path = GetTemporaryFolder() + "tovrel-trial-" +
                           std::to_string(CurrentTimeSeconds()) + "-" +
                           std::to_string(first % 100000 + attempt) + ".otf";
        switch (file->CreateExclusive(path)) {
            case CWritableFile::CreateResult::Created:
                return path;
            case CWritableFile::CreateResult::NameTaken:
                continue;
            case CWritableFile::CreateResult::Failed:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

int CTrialRevision::Run(std::vector<uint8_t> patch, std::optional<std::vector<uint8_t>> sum,
                        const std::string& fontPath, STrialRevision* trial, std::string* reason) {
    std::vector<uint8_t> font;
    if (!ReadWholeFile(fontPath, &font)) {
        *reason = fontPath + ": cannot be read";
        return 0;
    }
    CWritableFile file;
    const std::optional<std::string> copyPath = CreateTrialFile(&file);
    if (!copyPath || !file.Write(font.data(), font.size()) || !file.Close()) {
        if (copyPath) (void)RemoveFile(*copyPath);
        *reason = GetTemporaryFolder() + ": no copy of " + fontPath + " can be made there";
        return 0;
    }
    const COneFontPackage package(std::move(patch), std::string(StemOf(FileNamePart(*copyPath))),
                                  std::move(sum));
    COpenTypeManager manager(package.Resources(), package.Catalogue());
    trial->result = manager.ReviseFont(*copyPath, nullptr, nullptr, 1, 0);
    trial->proof = manager.proof;
    (void)RemoveFile(*copyPath);
    return 1;
}

}  // namespace tovrel
