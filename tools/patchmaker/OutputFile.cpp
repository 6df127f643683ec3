#include "tools/patchmaker/OutputFile.h"

#include "platform/Files.h"
#include "platform/PseudoRandom.h"
#include "platform/WritableFile.h"

namespace tovrel {

namespace {

// Read and write for the owner, read for others, as an ordinary output file (the umask may
// narrow it).
constexpr unsigned kOutputMode = 0644;
// Temporary names tried before giving up when each one is taken.
constexpr int kNameAttempts = 100;

// Creates a new temporary file in the folder of `path`; answers its name, or empty.
std::string CreateTemporaryBeside(const std::string& path, CWritableFile& file) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = path + ".tmp" + std::to_string(PseudoRandom());
        switch (file.CreateExclusive(name, kOutputMode)) {
            case CWritableFile::CreateResult::Created:
                return name;
            case CWritableFile::CreateResult::NameTaken:
                continue;
            case CWritableFile::CreateResult::Failed:
                return {};
        }
    }
    return {};
}

}  // namespace

int COutputFile::WriteReplacing(const std::string& path, std::span<const uint8_t> bytes,
                                std::string* reason) {
    CWritableFile file;
    const std::string temporary = CreateTemporaryBeside(path, file);
    if (temporary.empty()) {
        *reason = "cannot create a file in its folder";
        return 0;
    }
    if (!file.Write(bytes.data(), bytes.size()) || !file.Flush() || !file.Close()) {
        *reason = "cannot write it (is the disk full?)";
    } else if (!RenameReplacing(temporary, path)) {
        *reason = "cannot replace it";
    } else {
        return 1;
    }
    (void)file.Close();
    (void)RemoveFile(temporary);
    return 0;
}

}  // namespace tovrel
