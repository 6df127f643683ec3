/*
 * Builds all files of an update package in memory and writes none of them. MakePackage checks the
 * title and download IDs first, then takes the fonts in order: it checks the installed name and
 * display name, refuses a clash with an earlier font, and has the local MakePatch read both
 * releases and produce the patch and its digest file. The manifest holds the first place in the
 * list from the start but gets its text last, when the font entries are known. Everything gathers
 * in a local package that is moved to the caller at the end, so a failure at any font leaves the
 * caller's package alone.
 */
#include "tools/patchmaker/packagefolder/PackageMaker.h"

#include <algorithm>
#include <cctype>

#include "fontmodel/RevisedFontDigest.h"
#include "package/ManifestText.h"
#include "package/PackageFormat.h"
#include "package/RevisedFontSum.h"
#include "platform/Files.h"
#include "platform/PathNames.h"
#include "tools/patchmaker/difference/PatchMaker.h"
#include "tools/patchmaker/packagefolder/ManifestWriter.h"
#include "tools/patchmaker/packagefolder/PackageFiles.h"

namespace tovrel {

namespace {

// The count of 16-bit IDs from kFirstPatchId through 0xFFFF, both ends included, which is why 1 is
// added back.
constexpr size_t kMaxFonts = 0xFFFF - kFirstPatchId + 1;

// Returns 0 so that a caller can record the failure and leave in one statement.
int Fail(PackageFailure* failure, std::string file, std::string reason) {
    *failure = {std::move(file), std::move(reason)};
    return 0;
}

// Why `text` cannot stand as one manifest value, or empty when it can.
std::string ValueProblem(const std::string& text, size_t maxBytes) {
    // The first problem found is the one reported. The answers are sentence endings, which the
    // callers put after a subject such as "its display name ".
    if (text.empty()) return "is empty";
    if (!CManifestText::IsUtf8Text(text)) return "is not UTF-8 text";
    if (text.find_first_of("\r\n") != std::string::npos) return "holds a line break";
    if (text.size() > maxBytes) {
        return "is " + std::to_string(text.size()) + " bytes long; the program reads at most " +
               std::to_string(maxBytes);
    }
    return {};
}

// Why the installed file name `name` cannot name a font of the package, or empty.
std::string InstalledNameProblem(std::string_view name) {
    const std::string_view stem = StemOf(name);
    // An empty stem is refused here, before the checks below look at its first and last
    // characters.
    if (ExtensionOf(name) != ".otf" || stem.empty()) {
        return "its file name must end in \".otf\": it is the name the font is installed under, "
               "by which the program finds installed copies";
    }
    if (stem.size() > kMaxPatchFileStemBytes)
        return "its file name is longer than the program reads";
    if (stem.find_first_of("\\\"") != std::string_view::npos || std::isspace(stem.front()) ||
        std::isspace(stem.back())) {
        return "its file name cannot stand in the manifest (it holds \\ or \" or starts or ends "
               "with a blank)";
    }
    if (!CManifestText::IsUtf8Text(stem)) return "its file name is not UTF-8";
    return {};
}

// Names of different length are unequal. The cast keeps bytes above 0x7F within the range
// std::tolower accepts.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Makes the font's patch into *patchFile and the digest of its new release, which proves each
// revision with the patch, into *sumFile.
int MakePatch(const PackageFont& font, PackageFile* patchFile, PackageFile* sumFile,
              std::vector<std::string>* warnings, PackageFailure* failure) {
    std::vector<uint8_t> oldImage, newImage;
    if (!ReadWholeFile(font.oldPath, &oldImage))
        return Fail(failure, font.oldPath, "cannot be read");
    if (!ReadWholeFile(font.newPath, &newImage))
        return Fail(failure, font.newPath, "cannot be read");
    MadePatch patch;
    MakerMessage refusal;
    // This is the overload that works on the two images. On refusal it tells which release is at
    // fault, and that picks the path to report.
    if (!MakePatch(oldImage, newImage, &patch, &refusal)) {
        return Fail(failure, refusal.release == ReleaseRole::Old ? font.oldPath : font.newPath,
                    refusal.text);
    }
    for (const MakerMessage& warning : patch.warnings) {
        // Warnings are added before the digest steps that can still fail; they go into the package
        // being built, so a failure drops them with it.
        warnings->push_back((warning.release == ReleaseRole::Old ? font.oldPath : font.newPath) +
                            ": " + warning.text);
    }
    const std::optional<RevisedFontDigest> digest = ComputeRevisedFontDigest(newImage);
    if (!digest) {
        return Fail(failure, font.newPath,
                    "has no digest: its table directory, 'head' or 'name' does not read");
    }
    // The identity comes from the old image while the digest above comes from the new one; the
    // digest file carries both.
    const std::optional<ReleaseIdentity> identity = ComputeReleaseIdentity(oldImage);
    if (!identity) return Fail(failure, font.oldPath, std::string(kNoReleaseIdentity));
    // The output files are filled only after every step that can fail has succeeded.
    patchFile->bytes = std::move(patch.bytes);
    sumFile->bytes = EncodeRevisedFontSum(*digest, identity);
    return 1;
}

// Each ID gets its own CR LF, the last one too: "a" and "b" become "a\r\nb\r\n". ValueProblem has
// already refused IDs holding line breaks, so one ID cannot turn into two lines.
std::string DownloadIdsText(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += id + "\r\n";
    return text;
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

int MakePackage(const PackageRequest& request, MadePackage* package, PackageFailure* failure) {
    if (request.fonts.empty()) return Fail(failure, "the package", "needs at least one font");
    if (request.fonts.size() > kMaxFonts) return Fail(failure, "the package", "has too many fonts");
    if (std::string problem = ValueProblem(request.title, kMaxIntroductionBytes);
        !problem.empty()) {
        return Fail(failure, "the title", problem);
    }
    for (const std::string& id : request.downloadIds) {
        // SIZE_MAX switches the length limit off for download IDs; the other checks still apply.
        if (std::string problem = ValueProblem(id, SIZE_MAX); !problem.empty()) {
            return Fail(failure, "download ID '" + id + "'", problem);
        }
    }
    MadePackage made;
    made.files.push_back({std::string(kManifestFileName), {}});
    std::vector<ManifestFont> entries;
    for (const PackageFont& font : request.fonts) {
        // A view into font.oldPath, valid because the request outlives the loop.
        const std::string_view installedName = FileNamePart(font.oldPath);
        if (std::string problem = InstalledNameProblem(installedName); !problem.empty()) {
            return Fail(failure, font.oldPath, problem);
        }
        // The length limit applies to the indented line, so a display name that fits by itself can
        // still be too long by the width of kDisplayIndent.
        const std::string line = std::string(kDisplayIndent) + font.displayName;
        // When this test fails with an empty problem, the indented line is what was too long; the
        // message below relies on that.
        if (std::string problem = ValueProblem(font.displayName, kMaxManifestValueBytes);
            !problem.empty() || line.size() > kMaxManifestValueBytes) {
            return Fail(failure, font.oldPath,
                        "its display name " + (problem.empty() ? "is too long" : problem));
        }
        const std::string patchName =
            std::string(StemOf(installedName)) + std::string(kPatchFileExtension);
        // Compared without regard to case, so x/Sans.otf and y/sans.otf clash: their patches would
        // share one name in a folder whose file system ignores case.
        for (const ManifestFont& earlier : entries) {
            if (SameNameIgnoringCase(earlier.patchFile, patchName)) {
                return Fail(failure, font.oldPath,
                            "another font of the package is installed under the same name");
            }
        }
        PackageFile patch{patchName, {}};
        PackageFile sum{patchName + std::string(kRevisedFontSumSuffix), {}};
        // Reading and comparing the releases comes after the checks of the names, so a bad name is
        // reported without that work.
        if (!MakePatch(font, &patch, &sum, &made.warnings, failure)) return 0;
        made.files.push_back(std::move(patch));
        made.files.push_back(std::move(sum));
        entries.push_back({patchName, font.displayName});
    }
    // Index 0 is the place set aside for the manifest before the loop; nothing may be inserted
    // ahead of it.
    made.files[0].bytes = Bytes(WriteManifest(request.title, entries));
    if (!request.downloadIds.empty()) {
        made.files.push_back(
            {std::string(kDownloadIdsFileName), Bytes(DownloadIdsText(request.downloadIds))});
    }
    *package = std::move(made);
    return 1;
}

}  // namespace tovrel
