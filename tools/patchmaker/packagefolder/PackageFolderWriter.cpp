#include "tools/patchmaker/packagefolder/PackageFolderWriter.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/PathNames.h"
#include "platform/PseudoRandom.h"
#include "platform/WritableFile.h"
#include "tools/patchmaker/packagefolder/PackageFiles.h"

namespace tovrel {

namespace {

// Read and write for the owner, read for others, as ordinary output (the umask may narrow it).
constexpr unsigned kFolderMode = 0755;
// Names tried for the folder being written before giving up when each one is taken.
constexpr int kNameAttempts = 100;

int Fail(PackageFailure* failure, std::string file, std::string reason) {
    *failure = {std::move(file), std::move(reason)};
    return 0;
}

std::string WithoutTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
    return folder;
}

// Creates a new folder beside `folder`; answers its path, or empty.
std::string CreateFolderBeside(const std::string& folder) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = folder + ".tmp" + std::to_string(PseudoRandom());
        if (CreateFolderExclusive(name, kFolderMode)) return name;
        if (!GetFileIdentity(name)) return {};  // not taken: the parent is not writable
    }
    return {};
}

int WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    CWritableFile file;
    if (file.CreateExclusive(path, FileAccess::Ordinary) != CWritableFile::CreateResult::Created)
        return 0;
    return file.Write(bytes.data(), bytes.size()) && file.Flush() && file.Close();
}

// Removes the files of `files` from `folder`, then the folder itself.
void RemoveWritten(const std::string& folder, const std::vector<PackageFile>& files) {
    for (const PackageFile& file : files) (void)RemoveFile(JoinPackagePath(folder, file.name));
    (void)RemoveEmptyFolder(folder);
}

}  // namespace

int WritePackageFolder(const std::string& target, const std::vector<PackageFile>& files,
                       const PackageFolderCheck& check, PackageFailure* failure) {
    const std::string folder = WithoutTrailingSeparators(target);
    if (GetFileIdentity(folder) && !IsEmptyFolder(folder)) {
        return Fail(failure, folder,
                    "exists and is not an empty folder; remove it or choose another");
    }
    const std::string written = CreateFolderBeside(folder);
    if (written.empty()) return Fail(failure, folder, "cannot create a folder beside it");
    for (const PackageFile& file : files) {
        if (!WriteFile(JoinPackagePath(written, file.name), file.bytes)) {
            RemoveWritten(written, files);
            return Fail(failure, JoinPackagePath(folder, file.name),
                        "cannot be written (is the disk full?)");
        }
    }
    if (!FlushFolder(written)) {
        RemoveWritten(written, files);
        return Fail(failure, folder, "cannot be flushed to disk");
    }
    if (!check(written, failure)) {
        RemoveWritten(written, files);
        return 0;
    }
    // Windows renames no folder over another, even an empty one: the empty folder goes first.
    // Whatever is put in its place meanwhile makes the removal or the rename fail.
    if (IsFolder(folder)) (void)RemoveEmptyFolder(folder);
    if (!RenameReplacing(written, folder)) {
        RemoveWritten(written, files);
        return Fail(failure, folder, "cannot be put in place (did another program create it?)");
    }
    return 1;
}

}  // namespace tovrel
