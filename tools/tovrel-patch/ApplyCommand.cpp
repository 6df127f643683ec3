// tovrel-patch apply PATCH INSTALLED.otf -o OUT.otf

#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>
#include <string>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "fontmodel/OpenTypeFormat.h"
#include "platform/Files.h"
#include "platform/PathNames.h"
#include "platform/Terminal.h"
#include "resources/ReportTexts.h"
#include "tools/patchmaker/checks/CandidateReasons.h"
#include "tools/patchmaker/packagefolder/PatchSumFile.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/OneFontPackage.h"
#include "tools/tovrel-patch/ProofText.h"
#include "tools/tovrel-patch/Subcommand.h"

namespace tovrel {

// A const object at namespace scope is private to its source file by default; `extern` lets other
// files refer to this one.
extern const SubcommandHelp kApplyCommandHelp = {
    "apply", "PATCH INSTALLED.otf -o OUT.otf",
    "revise an installed font into OUT.otf with the patch through the program's own engine, "
    "keeping the font's nameID 13 strings, and prove the revised font with PATCH.sum when it "
    "is beside the patch; the installed font is only read, and OUT.otf is written once and "
    "takes its place only when the revision succeeded (an existing OUT.otf stays as it was "
    "otherwise); shows the progress reports on stderr, the result code and the proof on "
    "stdout, and exits with 0 only for result code 0"};

namespace {

constexpr const char* kOptions =
    "options:\n  -o OUT.otf   the revised copy; its name must end in \".otf\" (in any case), "
    "as the program matches installed fonts by name; it may not be the patch or the installed "
    "font, nor a link to either\n";

// True when `extension` is ".otf" in any mix of cases.
bool IsFontExtension(std::string_view extension) {
    // Only the characters of `extension` are lowered, so this constant must stay in lower case.
    // The sizes are compared first because std::equal takes as many characters from the constant
    // as `extension` has. The cast matters for bytes above 127, which std::tolower may not be
    // given as negative numbers.
    constexpr std::string_view kFontExtension = ".otf";
    return extension.size() == kFontExtension.size() &&
           std::equal(
               extension.begin(), extension.end(), kFontExtension.begin(),
               [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Where the progress reports go: a bar redrawn in place on a terminal, a line per report
// elsewhere.
struct ProgressDisplay {
    bool terminal = false;
    // The last headline shown; empty until the first report comes, which is how Finish knows
    // whether a bar was drawn.
    std::string headline;

    // Static, so that it can be passed as a plain callback; `context` is the ProgressDisplay given
    // to ReviseFontInto with it. The headline is printed only when it changes, the percentage and
    // step at each report.
    static int Show(int overallPercent, int, const char* headline, const char* stepText,
                    void* context) {
        auto* display = static_cast<ProgressDisplay*>(context);
        if (display->headline != headline) {
            display->headline = headline;
            std::cerr << headline << '\n';
        }
        if (display->terminal) {
            constexpr int kWidth = 30;
            // Rounds down, so the bar is full only at 100: 50% fills 15 of 30 places and 99% fills
            // 29. The percentage must lie between 0 and 100, as both string lengths below are
            // computed from it.
            const int filled = overallPercent * kWidth / 100;
            // "\r" goes back to the start of the line and "\x1b[K" clears what is left of it, so a
            // shorter step text leaves no remains of a longer one.
            std::cerr << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ')
                      << "] " << overallPercent << "% " << stepText << "\x1b[K" << std::flush;
        } else {
            std::cerr << overallPercent << "% " << stepText << '\n';
        }
        return 0;  // the tool never asks to stop
    }

    // The bar leaves the cursor on its own line; this ends that line before the result is printed.
    void Finish() const {
        if (terminal && !headline.empty()) std::cerr << '\n';
    }
};

}  // namespace

// Checks the arguments first, then the input files, then that OUT is neither of them, and only
// then starts the engine. Every early return therefore comes before OUT is written.
int RunApplyCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {}, {"-o"});
    // Parsing stops at the first fault, so the flags and operands may be incomplete and must not
    // be used before this test.
    if (!line.Error().empty()) return ReportUsageError(kApplyCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kApplyCommandHelp, kOptions);
    if (line.Operands().size() != 2) {
        return ReportUsageError(kApplyCommandHelp, "expected a patch and an installed font");
    }
    const std::optional<std::string> output = line.Value("-o");
    if (!output) return ReportUsageError(kApplyCommandHelp, "missing -o OUT.otf");
    const std::string_view outputName = FileNamePart(*output);
    if (!IsFontExtension(ExtensionOf(outputName)) || StemOf(outputName).empty()) {
        return ReportUsageError(kApplyCommandHelp, "OUT must be a file name ending in \".otf\"");
    }
    const std::string& patchPath = line.Operands()[0];
    const std::string& installedPath = line.Operands()[1];

    std::vector<uint8_t> patch;
    if (const std::string failure = ReadInputFile(patchPath, kLargestPatchFile, &patch);
        !failure.empty()) {
        return ReportFailure(patchPath, failure);
    }
    const auto installedIdentity = GetFileIdentity(installedPath);
    // The installed font must be a file that can be read: say why not before anything else.
    std::vector<uint8_t> installedStart;
    uint64_t installedSize = 0;
    // Asks for none of the font's bytes: only whether it can be read, and its size for the limit
    // below. The engine reads the font itself later.
    if (!installedIdentity || !ReadFileStart(installedPath, 0, &installedStart, &installedSize)) {
        return ReportFailure(installedPath, "cannot be read: " + LastFileErrorText());
    }
    if (installedSize > kLargestFontFile) {
        return ReportFailure(installedPath, "cannot be read: it holds " +
                                                std::to_string(installedSize) +
                                                " bytes, more than any font revised");
    }
    // File identities are compared, not paths, so another spelling of the path or a link is
    // recognised too. An OUT that does not exist yet has no identity and passes both tests.
    const auto outputIdentity = GetFileIdentity(*output);
    if (outputIdentity && outputIdentity == installedIdentity) {
        return ReportUsageError(kApplyCommandHelp, "OUT must not be the installed font itself");
    }
    // OUT's identity is tested first because two empty optionals compare equal.
    if (outputIdentity && outputIdentity == GetFileIdentity(patchPath)) {
        return ReportUsageError(kApplyCommandHelp, "OUT must not be the patch itself");
    }
    PatchSumFile sum = ReadPatchSumFile(patchPath);
    if (sum.IsBroken()) return ReportFailure(sum.path, sum.problem);
    // The patch and the digest bytes are moved into the package and must not be used after this;
    // sum.path is left in place for the proof message. The package gets OUT's name without its
    // folder. Without a digest there is nothing to prove the font with, and the revision still
    // runs.
    COneFontPackage package(std::move(patch), std::string(outputName),
                            sum.digest ? std::optional(std::move(sum.bytes)) : std::nullopt);
    if (package.Target() == nullptr) {
        return ReportFailure(patchPath, "is not a patch (no \"QZTP\" magic)");
    }

    // The engine gets a pointer to this display, so it must live until ReviseFontInto returns.
    ProgressDisplay display{IsStandardErrorTerminal(), {}};
    COpenTypeManager manager(package.Resources(), package);
    manager.SetReportTexts(ProgramRevisionTexts());
    const RevisionResult result =
        manager.ReviseFontInto(installedPath, *output, &ProgressDisplay::Show, &display);
    display.Finish();
    std::cout << *output << ": result " << result << ": " << DescribeRevisionResult(result) << '\n';
    if (manager.nameLayoutRefused) std::cout << *output << ": " << kNameLayoutRefusal << '\n';
    // A revision that ends before the proof gets no line about it, only its result code.
    if (manager.proof != RevisionProof::NotReached) {
        std::cout << *output << ": " << DescribeRevisionProof(manager.proof, sum.path) << '\n';
    }
    return result == kReviseOk ? kExitSuccess : kExitFailure;
}

}  // namespace tovrel
