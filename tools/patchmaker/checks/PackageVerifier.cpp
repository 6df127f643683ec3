/*
 * Tries each font of a loaded package by really revising copies of it and comparing the results
 * with the new release. Run makes one work folder for the whole run and hands each manifest entry
 * to VerifyFont, which gathers the old release and the matching customer copies. ReviseCopy takes
 * each of them through the engine in the work folder and reads the bytes back, and
 * CheckRevisedCopy judges them. The first failure ends that font's check and becomes its verdict,
 * while the other fonts are still tried. The files passed in are read but not changed, since the
 * engine works on the copy.
 */
#include "tools/patchmaker/checks/PackageVerifier.h"

#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "package/PackageFormat.h"
#include "platform/Files.h"
#include "platform/FolderHandle.h"
#include "platform/FolderListing.h"
#include "platform/Folders.h"
#include "platform/PrivateTemporaryFolder.h"
#include "platform/PseudoRandom.h"
#include "platform/ResourceProvider.h"
#include "platform/TemporaryFolder.h"
#include "platform/WritableFile.h"
#include "tools/patchmaker/checks/CandidateReasons.h"
#include "tools/patchmaker/checks/RevisedCopyCheck.h"
#include "tools/patchmaker/difference/ReleaseFont.h"
#include "tools/patchmaker/packagefolder/PackageFiles.h"

namespace tovrel {

namespace {

constexpr unsigned kPrivateFolderMode = 0700;
// Bounds the search for a free folder name, so that a temporary folder in which nothing can be
// created ends the loop instead of holding it forever.
constexpr int kNameAttempts = 100;

// A new owner-only folder in the program's private temporary folder, removed (with the one file
// at a time this verifier puts in it) when the object goes.
class CWorkFolder {
  public:
    // Leaves path_ empty when there is no private temporary folder or every attempt fails; Run
    // tests for that before it uses the folder.
    CWorkFolder() {
        const CFolderHandle* inside = PrivateTemporaryFolder();
        for (int attempt = 0; inside && attempt < kNameAttempts && path_.empty(); ++attempt) {
            std::string path = inside->FolderPath() + "verify-" + std::to_string(PseudoRandom());
            // path_ is set after the creation has succeeded, so the destructor does not remove a
            // folder that this object did not make.
            if (CreateFolderExclusive(path, kPrivateFolderMode)) path_ = path;
        }
    }
    ~CWorkFolder() {
        if (!path_.empty()) (void)RemoveEmptyFolder(path_);
    }
    // A copied object would remove the same folder a second time, perhaps while the first still
    // uses it.
    CWorkFolder(const CWorkFolder&) = delete;
    CWorkFolder& operator=(const CWorkFolder&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// The package's resources without its revised-font digests: a revision with them is built but
// not proved.
class CResourcesWithoutDigests : public CResourceProvider {
  public:
    // Keeps a reference, so `all` must outlive this object.
    explicit CResourcesWithoutDigests(const CResourceProvider& all) : all_(all) {}
    std::optional<std::span<const uint8_t>> LookupResource(std::string_view type,
                                                           uint16_t id) const override {
        // Answers as if the package had no such resource, whatever the id; all other types pass
        // through unchanged.
        if (type == kSumResourceType) return std::nullopt;
        return all_.LookupResource(type, id);
    }

  private:
    const CResourceProvider& all_;
};

struct Failure {
    std::string file;
    std::string reason;
};

// Puts "; " between the parts and none at the ends: "a" and "b" give "a; b", and no parts give an
// empty string.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// Reads and checks one release file into *bytes and *font (which borrows *bytes).
std::optional<Failure> ReadRelease(const std::string& path, std::vector<uint8_t>* bytes,
                                   CReleaseFont* font) {
    if (!ReadWholeFile(path, bytes)) return Failure{path, "cannot be read"};
    std::string reason;
    if (!font->Read(*bytes, &reason)) return Failure{path, reason};
    return std::nullopt;
}

}  // namespace

CPackageVerifier::CPackageVerifier(const CLoadedPackage& package, ReleaseLocator releases,
                                   std::optional<std::string> customerFolder)
    : package_(package),
      releases_(std::move(releases)),
      customerFolder_(std::move(customerFolder)) {}

CPackageVerifier::ReleaseLocator CPackageVerifier::InFolders(std::string oldFolder,
                                                             std::string newFolder) {
    // The folder names are captured by value because the locator is called long after this
    // function has returned. The index is ignored, since the file name alone finds both releases.
    return [oldFolder, newFolder](size_t, const TargetFontInfo& target) {
        return ReleasePaths{JoinPackagePath(oldFolder, target.fontFileName),
                            JoinPackagePath(newFolder, target.fontFileName)};
    };
}

std::vector<FontVerdict> CPackageVerifier::Run() const {
    // The check and the targets below are used without a null test, which rests on the
    // constructor's demand for a package loaded without problems.
    const CPackageCheck& check = *package_.Check();
    std::vector<FontVerdict> verdicts;
    const CWorkFolder work;
    for (size_t i = 0; i < check.Manifest().m_entries.size(); ++i) {
        const TargetFontInfo* target = check.TargetOfEntry(i);
        // Without a work folder every font still gets a failed verdict, so the result keeps one
        // verdict per manifest entry. The locator is not called in that case.
        if (work.Path().empty()) {
            verdicts.push_back({target->fontFileName,
                                false,
                                {},
                                GetTemporaryFolder(),
                                "cannot hold a private folder for the revisions"});
        } else {
            verdicts.push_back(VerifyFont(*target, releases_(i, *target), work.Path()));
        }
    }
    return verdicts;
}

namespace {

// Revises a copy of the installed font `installedPath` in `workFolder` with the package, as
// the program would revise it in place; answers the revised bytes in *revised. A revision that
// the package's digest refuses answers no failure and no bytes, with *disproved set.
std::optional<Failure> ReviseCopy(const CPackageCheck& check, const CResourceProvider& resources,
                                  const TargetFontInfo& target, const std::string& installedPath,
                                  const std::string& workFolder, std::vector<uint8_t>* revised,
                                  bool* disproved) {
    COpenTypeManager identifier;
    CandidateFindings findings;
    // Checked on the installed file itself before anything is copied, so a wrong release is
    // reported with the findings that rule it out and not as a failed revision.
    if (!identifier.IsRevisionCandidate(installedPath, target, &findings)) {
        return Failure{installedPath, "is not the release the patch was made for: " +
                                          Joined(CandidateReasons(findings, target))};
    }
    std::vector<uint8_t> installed;
    if (!ReadWholeFile(installedPath, &installed)) return Failure{installedPath, "cannot be read"};
    const std::string copy = JoinPackagePath(workFolder, target.fontFileName);
    CWritableFile file;
    // The three steps run in order and stop at the first that fails. The file has to be closed
    // before the engine opens the same path by name.
    if (file.CreateExclusive(copy, FileAccess::OwnerOnly) != CWritableFile::CreateResult::Created ||
        !file.Write(installed.data(), installed.size()) || !file.Close()) {
        (void)RemoveFile(copy);
        return Failure{copy, "cannot be written"};
    }
    COpenTypeManager manager(resources, check.CCatalogue());
    const RevisionResult result = manager.ReviseFont(copy, nullptr, nullptr, 1, 0);
    // The bytes are read back before the copy is removed, and not at all after a failed revision.
    // Removing the copy on every path keeps the folder empty, which its own removal needs, and
    // frees the name for the next copy of the same font.
    const bool read = result == kReviseOk && ReadWholeFile(copy, revised);
    (void)RemoveFile(copy);
    *disproved = manager.proof == RevisionProof::Differs;
    // Tested ahead of the result, so that a refusal by the digest reaches the caller as *disproved
    // and not as a general revision failure.
    if (*disproved) return std::nullopt;
    if (manager.nameLayoutRefused) return Failure{installedPath, kNameLayoutRefusal};
    if (result != kReviseOk) {
        return Failure{installedPath, "the revision ends with result " +
                                          std::to_string(static_cast<int>(result)) + ": " +
                                          DescribeRevisionResult(result)};
    }
    if (!read) return Failure{copy, "cannot be read back after the revision"};
    return std::nullopt;
}

// Why the package's digest refused the revision of a copy: what the revised font has that the
// new release has not (`reason`), or, when it is the new release, that the digest is not this
// patch's.
std::string DisprovedReason(bool isNewRelease, const std::string& reason) {
    const std::string refused =
        "the revision is refused: the revised font differs from the digest beside its patch";
    if (!isNewRelease) return refused + "; " + reason;
    return refused +
           ", yet it is the new release: the digest file belongs to another patch or "
           "another new release, so make the package again";
}

}  // namespace

FontVerdict CPackageVerifier::VerifyFont(const TargetFontInfo& target, const ReleasePaths& releases,
                                         const std::string& workFolder) const {
    const CPackageCheck& check = *package_.Check();
    const CResourceProvider& resources = package_.Folder().Resources();
    FontVerdict verdict{target.fontFileName, false, {}, {}, {}};
    // Fills in the verdict and returns a copy of it; `ok` is still false then, because it is set
    // after the last copy has passed.
    auto fail = [&](const Failure& failure) {
        verdict.failedFile = failure.file;
        verdict.reason = failure.reason;
        return verdict;
    };

    // The old release comes first and customer copies follow, an order on which the customer count
    // at the end relies.
    std::vector<std::string> copies = {releases.oldPath};
    if (customerFolder_) {
        for (const FolderEntry& entry : ListFolder(*customerFolder_)) {
            // Compares addresses, not contents, so `target` must be the very object held by this
            // package's catalogue.
            if (!entry.isFolder && check.CCatalogue().FindTarget(entry.name) == &target) {
                copies.push_back(JoinPackagePath(*customerFolder_, entry.name));
            }
        }
    }
    // newRelease borrows newBytes, so the bytes are declared first and stay unchanged for as long
    // as the font is used.
    std::vector<uint8_t> newBytes;
    CReleaseFont newRelease;
    if (auto failure = ReadRelease(releases.newPath, &newBytes, &newRelease)) {
        return fail(*failure);
    }
    for (const std::string& copyPath : copies) {
        std::vector<uint8_t> copyBytes, revised;
        CReleaseFont copy;
        // Read from the untouched file, because CheckRevisedCopy needs the strings the copy had
        // before its revision.
        if (auto failure = ReadRelease(copyPath, &copyBytes, &copy)) return fail(*failure);
        bool disproved = false;
        if (auto failure =
                ReviseCopy(check, resources, target, copyPath, workFolder, &revised, &disproved)) {
            return fail(*failure);
        }
        if (disproved) {
            // Revised again without the digest, to name what the refused font has.
            const CResourcesWithoutDigests unproved(resources);
            // Fills `revised`, which the refused attempt left without bytes, and sets `disproved`
            // anew.
            if (auto failure = ReviseCopy(check, unproved, target, copyPath, workFolder, &revised,
                                          &disproved)) {
                return fail(*failure);
            }
            std::string reason;
            const bool isNewRelease = CheckRevisedCopy(revised, newRelease, copy, &reason);
            // The font fails even when the comparison succeeds here; the outcome just selects the
            // explanation.
            return fail({copyPath, DisprovedReason(isNewRelease, reason)});
        }
        std::string reason;
        if (!CheckRevisedCopy(revised, newRelease, copy, &reason)) {
            return fail({copyPath, reason});
        }
    }
    verdict.ok = true;
    // Takes off the old release. With a customer folder that holds no matching file the summary
    // says "0 customer copies"; one match gives "1 customer copy" and "its".
    const size_t customers = copies.size() - 1;
    verdict.summary = "the patch revises the old release into the new release";
    if (customerFolder_) {
        verdict.summary += ", and " + std::to_string(customers) + " customer cop" +
                           (customers == 1 ? "y" : "ies") + " into it keeping " +
                           (customers == 1 ? "its" : "their") + " own nameID 13 strings";
    }
    return verdict;
}

}  // namespace tovrel
