// tovrel-patch check PATCH FONT.otf

#include <cstdint>
#include <iostream>
#include <string>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionProgress.h"
#include "engine/RevisionResult.h"
#include "fontmodel/OpenTypeFormat.h"
#include "platform/Files.h"
#include "platform/FolderHandle.h"
#include "platform/PathNames.h"
#include "platform/ReadOnlyFile.h"
#include "tools/patchmaker/checks/CandidateReasons.h"
#include "tools/patchmaker/packagefolder/PatchSumFile.h"
#include "tools/patchmaker/reports/PatchInspector.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/OneFontPackage.h"
#include "tools/tovrel-patch/ProofText.h"
#include "tools/tovrel-patch/Subcommand.h"
#include "tools/tovrel-patch/TrialRevision.h"

namespace tovrel {

extern const SubcommandHelp kCheckCommandHelp = {
    "check", "PATCH FONT.otf",
    "say whether a font file is the release the patch was made for (a revision candidate) "
    "and, when it is not, why (with PATCH.sum beside the patch, also a look-alike: a file "
    "whose name and revision are the release's but whose tables are not, named); revise a "
    "throwaway copy of a candidate through the program's "
    "engine and say how that ends, proved with PATCH.sum when it is beside the patch; exits "
    "with 0 for a candidate whose revision succeeds, 1 otherwise"};

namespace {

// Revises a throwaway copy of the candidate and says how that ends: 0 when it is revised.
int ReportTrialRevision(std::vector<uint8_t> patch, const PatchSumFile& sum,
                        const std::string& fontPath) {
    // Two different failures are told apart here: Run returns false when the trial could not be
    // made, with the cause in `reason`, while a trial that ran has the engine's own code in
    // trial.result. Both give the failure exit code.
    TrialRevision trial;
    std::string reason;
    const std::optional<std::vector<uint8_t>> sumBytes =
        sum.digest ? std::optional(sum.bytes) : std::nullopt;
    if (!CTrialRevision::Run(std::move(patch), sumBytes, fontPath, &trial, &reason)) {
        return ReportFailure(fontPath, "cannot be tried: " + reason);
    }
    std::cout << "  its revision: result " << trial.result << ": "
              << DescribeRevisionResult(trial.result) << '\n';
    if (trial.nameLayoutRefused) std::cout << "  " << kNameLayoutRefusal << '\n';
    if (trial.proof != RevisionProof::NotReached) {
        std::cout << "  " << DescribeRevisionProof(trial.proof, sum.path) << '\n';
    }
    return trial.result == kReviseOk ? kExitSuccess : kExitFailure;
}

// Whether the revision can read the tables of the font at `fontPath`: identification reads only
// its start, so a file cut short is known here.
bool RevisionReadsTables(const std::string& fontPath) {
    // Uses the engine's own reader, so the answer matches what a revision would meet. It needs no
    // package, reports no progress (the callback is null) and asks for the font as ReadOnly.
    COpenTypeManager reader;
    const RevisionTexts noTexts;
    const CRevisionProgress silent(fontPath, noTexts, nullptr, nullptr, 1, 0);
    return reader.ReadInstalledFont(fontPath, silent,
                                    COpenTypeManager::InstalledFontUse::ReadOnly) == kReviseOk;
}

// The number of names (hard links) of the file at `fontPath`; 1 when that cannot be told.
uint64_t NameCount(const std::string& fontPath) {
    // The count comes as a by-product of reading the file through its folder; the bytes themselves
    // are dropped. Links in the path are followed, so the count is that of the file they lead to.
    // A failure returns 1, which lets the caller go on to the trial, where a read problem is
    // reported.
    CFolderHandle folder;
    std::vector<uint8_t> bytes;
    uint64_t names = 1;
    if (!folder.OpenFolderOf(fontPath, PathLinks::Followed) ||
        !folder.ReadWholeFile(folder.FileName(), &bytes, 0, UINT64_MAX, &names)) {
        return 1;
    }
    return names;
}

}  // namespace

// Settles the patch and its digest file before looking at the font, so a bad patch is never
// reported as a font that does not match. Exit code 0 for a font can come only from the trial
// revision at the end.
int RunCheckCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {}, {});
    if (!line.Error().empty()) return ReportUsageError(kCheckCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kCheckCommandHelp, "");
    if (line.Operands().size() != 2) {
        return ReportUsageError(kCheckCommandHelp, "expected a patch and a font");
    }
    const std::string& patchPath = line.Operands()[0];
    const std::string& fontPath = line.Operands()[1];

    std::vector<uint8_t> patch;
    if (const std::string failure = ReadInputFile(patchPath, kLargestPatchFile, &patch);
        !failure.empty()) {
        return ReportFailure(patchPath, failure);
    }
    const PatchSumFile sum = ReadPatchSumFile(patchPath);
    if (sum.IsBroken()) return ReportFailure(sum.path, sum.problem);
    const PatchSummary summary = InspectPatch(patch);
    // With the digest file, the target carries the old release's identity when the file has one.
    COneFontPackage package(patch, "Font.otf",
                            sum.digest ? std::optional(sum.bytes) : std::nullopt);
    const TargetFontInfo* target = package.Target();
    // Comes before the test of `loads` so that a file of another kind gets the plain message. A
    // patch with a good header but a fault further on has a target and is stopped by the next
    // test.
    if (target == nullptr) return ReportFailure(patchPath, "is not a patch (no \"QZTP\" magic)");
    if (!summary.loads) {
        return ReportFailure(
            patchPath,
            "cannot be used: it does not pass the checks of the patch reader: " + summary.refusal);
    }

    COpenTypeManager manager;
    CandidateFindings findings;
    // `findings` records what was seen of the font, whatever the answer; CandidateReasons turns it
    // into the lines printed at the end.
    const bool candidate = manager.IsRevisionCandidate(fontPath, *target, &findings);
    if (!findings.readable) {
        // Why not, told without reading it whole: it may be a huge file.
        CReadOnlyFile probe;
        // Opening the file is enough to tell the two causes named here apart: it cannot be opened,
        // or it is larger than kLargestFontFile. When neither holds, the reasons below have to
        // explain it.
        if (!probe.Open(fontPath)) {
            return ReportFailure(fontPath, "cannot be read: " + LastFileErrorText());
        }
        if (probe.Size() > kLargestFontFile) {
            return ReportFailure(fontPath, "cannot be read: it holds " +
                                               std::to_string(probe.Size()) +
                                               " bytes, more than any font revised");
        }
    }
    std::vector<std::string> reasons = CandidateReasons(findings, *target);
    // A font whose start identifies it as the right release can still lack table data. It is then
    // reported as no candidate, and this one reason replaces the list from the findings.
    if (candidate && !RevisionReadsTables(fontPath)) {
        reasons = {
            "its tables cannot be read as the revision reads them: a table lies past the "
            "end of the file, which is cut short or damaged"};
    } else if (candidate) {
        std::cout << fontPath << ": a revision candidate for " << patchPath << '\n';
        // Answered before the trial, because a throwaway copy would not have the extra names and
        // could succeed where the revision in place does not. The exit code is 1 although the font
        // matches.
        if (const uint64_t names = NameCount(fontPath); names > 1) {
            std::cout << "  but it is a file with " << names
                      << " names (hard links): the program does not revise it in place, as "
                         "replacing it would revise only one of its names (it ends with message "
                         "114)\n";
            return kExitFailure;
        }
        return ReportTrialRevision(std::move(patch), sum, fontPath);
    }
    // Reached only by fonts that are no candidates or whose tables cannot be read; the branch for
    // a good candidate returns in both its cases.
    std::cout << fontPath << ": not a revision candidate for " << patchPath << '\n';
    for (const std::string& reason : reasons) std::cout << "  " << reason << '\n';
    return kExitFailure;
}

}  // namespace tovrel
