#include "engine/FontFileWriting.h"

#include <optional>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/PathNames.h"
#include "platform/PseudoRandom.h"
#include "platform/TemporaryFolder.h"
#include "platform/WritableFile.h"

namespace tovrel {

namespace {

// The names end in a number from 0 to 254: one pseudo-random number first, then the following
// ones in turn, so that every name of the current second is tried before giving up.
constexpr int kNameNumbers = 255;

// Creates a new file named `prefix` + seconds since 1970 + a number from 0 to 254 and answers
// its path, or nothing when the folder takes no new file or every name is taken.
std::optional<std::string> CreateUniquelyNamed(const std::string& prefix, CWritableFile* file) {
    const int first = PseudoRandom() % kNameNumbers;
    for (int attempt = 0; attempt < kNameNumbers; ++attempt) {
        std::string path = prefix + std::to_string(CurrentTimeSeconds()) +
                           std::to_string((first + attempt) % kNameNumbers);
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

int WriteTemporaryFontFile(std::span<const uint8_t> bytes, std::string* path) {
    CWritableFile file;
    std::optional<std::string> created = CreateUniquelyNamed(GetTemporaryFolder(), &file);
    if (!created) return 0;
    if (!file.Write(bytes.data(), bytes.size()) || !file.Close()) {
        (void)RemoveFile(*created);
        return 0;
    }
    *path = *created;
    return 1;
}

int ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
    CWritableFile file;
    const std::string_view name = FileNamePart(path);
    const std::string_view folder = std::string_view(path).substr(0, path.size() - name.size());
    // A hidden name beside the installed file: same folder, so the rename cannot cross file
    // systems and replaces the old file in one step.
    std::optional<std::string> created =
        CreateUniquelyNamed(std::string(folder) + "." + std::string(name) + ".", &file);
    if (!created) return 0;
    bool written = file.Write(bytes.data(), bytes.size()) && file.CopyModeAndOwnerFrom(path) &&
                   file.Flush() && file.Close();
    if (!written || !RenameReplacing(*created, path)) {
        (void)file.Close();
        (void)RemoveFile(*created);
        return 0;
    }
    return 1;
}

}  // namespace tovrel
