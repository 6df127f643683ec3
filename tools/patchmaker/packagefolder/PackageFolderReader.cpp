/*
 * Loads a package folder into memory as resources, checking each part before it is embedded. Read
 * decodes the manifest and embeds its UTF-8 text, then ReadEntries looks up the numbered entries
 * in that text and embeds each patch with its optional digest, and last come the optional download
 * ids. The first problem ends the reading with the file and reason in the failure. Embed records
 * each resource together with the path it came from.
 */
#include "tools/patchmaker/packagefolder/PackageFolderReader.h"

#include <algorithm>

#include "package/PackageFormat.h"
#include "package/RevisedFontSum.h"
#include "platform/Files.h"
#include "platform/PathNames.h"
#include "platform/ProfileReader.h"
#include "tools/patchmaker/packagefolder/PackageFiles.h"
#include "tools/patchmaker/packagefolder/TemporaryTextFile.h"

namespace tovrel {

namespace {

// Values are read whole: the build takes them as they stand in the file.
constexpr size_t kWholeValue = 1 << 16;
constexpr uint32_t kMaxResourceId = 0xFFFF;

// The decimal number `text`, or nothing when it is empty, holds anything but digits or exceeds
// `limit`.
std::optional<uint32_t> DecimalUpTo(const std::string& text, uint32_t limit) {
    // Nine digits at most keep std::stoul and the cast in range, as 999999999 fits 32 bits.
    // Leading zeros pass, so 007 reads as 7.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto value = static_cast<uint32_t>(std::stoul(text));
    return value <= limit ? std::optional<uint32_t>(value) : std::nullopt;
}

// Both kinds of slash are refused on every platform, so the name cannot lead out of the package
// folder.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\\"") == std::string::npos;
}

// Answers 0 so that a caller can report and return in one statement.
int Fail(PackageFailure* failure, std::string file, std::string reason) {
    *failure = {std::move(file), std::move(reason)};
    return 0;
}

// A missing key reads as an empty string, which the checks on counts, file names and ids all turn
// down.
std::string ReadValue(const CProfileReader& profile, const std::string& key) {
    std::string value;
    (void)profile.ReadString(kManifestFontSection, key, "", kWholeValue, &value);
    return value;
}

}  // namespace

// Starts from an empty reader, so one object can read several folders in turn. After a failure it
// still holds whatever was embedded before the problem, so its contents count only when the answer
// is 1.
int CPackageFolderReader::Read(const std::string& folder, PackageFailure* failure) {
    *this = CPackageFolderReader();
    const std::string manifestPath = JoinPackagePath(folder, kManifestFileName);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(manifestPath, &bytes)) return Fail(failure, manifestPath, "cannot be read");
    std::string reason;
    if (!CManifestText::Decode(bytes, &manifest_, &reason)) {
        return Fail(failure, manifestPath, reason);
    }
    const std::string& text = manifest_.utf8;
    Embed(kManifestResourceType, kManifestResourceId, manifestPath,
          std::vector<uint8_t>(text.begin(), text.end()));
    if (!ReadEntries(folder, failure)) return 0;

    const std::string idsPath = JoinPackagePath(folder, kDownloadIdsFileName);
    std::vector<uint8_t> ids;
    // A folder without this file is accepted, but one whose file exists and cannot be read is
    // refused.
    if (GetFileIdentity(idsPath)) {
        if (!ReadWholeFile(idsPath, &ids)) return Fail(failure, idsPath, "cannot be read");
        Embed(kDownloadIdResourceType, kDownloadIdResourceId, idsPath, std::move(ids));
    }
    return 1;
}

int CPackageFolderReader::ReadEntries(const std::string& folder, PackageFailure* failure) {
    const std::string manifestPath = JoinPackagePath(folder, kManifestFileName);
    // The profile reader takes a path, so the decoded text goes through a temporary file. It is
    // declared before the profile and therefore outlives it.
    CTemporaryTextFile copy;
    if (!copy.Write(manifest_.utf8)) {
        return Fail(failure, manifestPath, "cannot be copied to the temporary folder");
    }
    const CProfileReader profile(copy.Path());
    const std::optional<uint32_t> count =
        DecimalUpTo(ReadValue(profile, std::string(kManifestCountKey)), kMaxResourceId);
    if (!count || *count == 0) {
        return Fail(failure, manifestPath, "needs [UPDATE_FONT] MAXNUM=<number of fonts>");
    }
    // The count is at most 65535, so the cast to int loses nothing.
    for (int n = 1; n <= static_cast<int>(*count); ++n) {
        const std::string entry = "entry " + std::to_string(n) + ": ";
        const std::string fileKey = ManifestNumberedKey(kManifestPatchFileKey, n);
        const std::string idKey = ManifestNumberedKey(kManifestPatchIdKey, n);
        const std::string patchFile = ReadValue(profile, fileKey);
        if (!IsPlainFileName(patchFile)) {
            return Fail(failure, manifestPath,
                        entry + fileKey +
                            " must be the name of a patch file in the package folder (got '" +
                            patchFile + "')");
        }
        // For ExampleSans-Regular.pa the stem checked is ExampleSans-Regular.
        if (!IsTakenPatchFileStem(StemOf(patchFile))) {
            return Fail(failure, manifestPath,
                        entry + fileKey + " names a patch file whose stem, the installed font's " +
                            "file name, is empty or longer than the program reads (" +
                            std::to_string(kMaxPatchFileStemBytes) + " bytes; got '" + patchFile +
                            "')");
        }
        const std::string idText = ReadValue(profile, idKey);
        const std::optional<uint32_t> id = DecimalUpTo(idText, kMaxResourceId);
        if (!id || *id == 0) {
            return Fail(
                failure, manifestPath,
                entry + idKey + " must be a resource id from 1 to 65535 (got '" + idText + "')");
        }
        // Patches share one resource type, so two entries with the same id could not be told
        // apart. The same patch file under two different ids is not refused here.
        const auto taken = std::find_if(entries_.begin(), entries_.end(),
                                        [&](const auto& each) { return each.resourceId == *id; });
        if (taken != entries_.end()) {
            return Fail(failure, manifestPath,
                        entry + "resource id " + std::to_string(*id) + " is used twice");
        }
        const std::string patchPath = JoinPackagePath(folder, patchFile);
        std::vector<uint8_t> patch;
        if (!ReadWholeFile(patchPath, &patch)) {
            return Fail(failure, patchPath,
                        "does not exist or cannot be read (the patch file of entry " +
                            std::to_string(n) + ")");
        }
        const std::string sumPath = patchPath + std::string(kRevisedFontSumSuffix);
        std::vector<uint8_t> sum;
        // Whether the digest exists is settled first, so that a missing one is accepted while an
        // unreadable or malformed one fails the package.
        const bool hasSum = GetFileIdentity(sumPath).has_value();
        if (hasSum && !ReadWholeFile(sumPath, &sum))
            return Fail(failure, sumPath, "cannot be read");
        std::string sumProblem;
        // Decoding serves only as a check; the bytes embedded below are those of the file.
        if (hasSum && !DecodeRevisedFontSum(sum, &sumProblem)) {
            return Fail(failure, sumPath, sumProblem);
        }
        // The entry must be recorded before the patch is moved into Embed, since its size is taken
        // here.
        entries_.push_back({n, patchFile, static_cast<uint16_t>(*id), patch.size(), hasSum});
        Embed(kPatchResourceType, static_cast<uint16_t>(*id), patchPath, std::move(patch));
        // The digest goes under the same id as its patch and differs only in type, which is how
        // the two are paired.
        if (hasSum) Embed(kSumResourceType, static_cast<uint16_t>(*id), sumPath, std::move(sum));
    }
    return 1;
}

// Adding to both lists here keeps the file list in step with the resources, in the order they were
// read.
void CPackageFolderReader::Embed(std::string_view type, uint16_t id, const std::string& path,
                                 std::vector<uint8_t> bytes) {
    resources_.Add(std::string(type), id, std::move(bytes));
    files_.push_back({std::string(type), id, path});
}

}  // namespace tovrel
