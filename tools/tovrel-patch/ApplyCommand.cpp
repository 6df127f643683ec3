// tovrel-patch apply PATCH INSTALLED.otf -o OUT.otf

#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>
#include <span>
#include <string>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "platform/Files.h"
#include "platform/NewFile.h"
#include "platform/PathNames.h"
#include "platform/Terminal.h"
#include "tools/patchmaker/PatchSumFile.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/OneFontPackage.h"
#include "tools/tovrel-patch/ProofText.h"
#include "tools/tovrel-patch/Subcommand.h"

namespace tovrel {

extern const SSubcommandHelp kApplyCommandHelp = {
    "apply", "PATCH INSTALLED.otf -o OUT.otf",
    "copy an installed font to OUT.otf and revise the copy with the patch through the "
    "program's own engine, keeping the copy's nameID 13 strings, and prove the revised font "
    "with PATCH.sum when it is beside the patch; shows the progress reports on stderr, the "
    "result code and the proof on stdout, and exits with 0 only for result code 0 (OUT.otf is "
    "removed after any other)"};

namespace {

constexpr const char* kOptions =
    "options:\n  -o OUT.otf   the revised copy; its name must end in \".otf\" (in any case), "
    "as the program matches installed fonts by name\n";

// True when `extension` is ".otf" in any mix of cases.
bool IsFontExtension(std::string_view extension) {
    constexpr std::string_view kFontExtension = ".otf";
    return extension.size() == kFontExtension.size() &&
           std::equal(
               extension.begin(), extension.end(), kFontExtension.begin(),
               [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Where the progress reports go: a bar redrawn in place on a terminal, a line per report
// elsewhere.
struct SProgressDisplay {
    bool terminal = false;
    std::string headline;

    static int Show(int overallPercent, int, const char* headline, const char* stepText,
                    void* context) {
        auto* display = static_cast<SProgressDisplay*>(context);
        if (display->headline != headline) {
            display->headline = headline;
            std::cerr << headline << '\n';
        }
        if (display->terminal) {
            constexpr int kWidth = 30;
            const int filled = overallPercent * kWidth / 100;
            std::cerr << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ')
                      << "] " << overallPercent << "% " << stepText << "\x1b[K" << std::flush;
        } else {
            std::cerr << overallPercent << "% " << stepText << '\n';
        }
        return 0;  // the tool never asks to stop
    }

    void Finish() const {
        if (terminal && !headline.empty()) std::cerr << '\n';
    }
};

// What failed, naming the file it failed on.
struct SFileFailure {
    std::string file;
    std::string reason;
};

// Copies the file at `from` to `to` a piece at a time; the copy takes the place of whatever file
// `to` names only once it is complete and on disk. Answers nothing on success, else the file
// that failed and the system's reason.
std::optional<SFileFailure> CopyFontFile(const std::string& from, const std::string& to) {
    constexpr size_t kChunkSize = size_t{1} << 20;
    CNewFile file;
    if (!file.CreateBeside(to, FileAccess::Ordinary)) {
        return SFileFailure{to, "cannot be written: " + LastFileErrorText()};
    }
    bool written = true;
    const bool read = ReadFileInChunks(from, kChunkSize, [&](std::span<const uint8_t> chunk) {
        written = written && file.Write(chunk);
    });
    if (!read) return SFileFailure{from, "cannot be read: " + LastFileErrorText()};
    if (!written || !file.ReplaceTarget()) {
        return SFileFailure{to, "cannot be written: " + LastFileErrorText()};
    }
    return std::nullopt;
}

}  // namespace

int RunApplyCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {}, {"-o"});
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
    if (!ReadWholeFile(patchPath, &patch)) {
        return ReportFailure(patchPath, "cannot be read: " + LastFileErrorText());
    }
    const auto installedIdentity = GetFileIdentity(installedPath);
    if (!installedIdentity) {
        return ReportFailure(installedPath, "cannot be read: " + LastFileErrorText());
    }
    if (GetFileIdentity(*output) == installedIdentity) {
        return ReportUsageError(kApplyCommandHelp, "OUT must not be the installed font itself");
    }
    SPatchSumFile sum = ReadPatchSumFile(patchPath);
    if (sum.IsBroken()) return ReportFailure(sum.path, sum.problem);
    COneFontPackage package(std::move(patch), std::string(outputName),
                            sum.digest ? std::optional(std::move(sum.bytes)) : std::nullopt);
    if (package.Target() == nullptr) {
        return ReportFailure(patchPath, "is not a patch (no \"QZTP\" magic)");
    }
    if (const std::optional<SFileFailure> failure = CopyFontFile(installedPath, *output)) {
        (void)RemoveFile(*output);
        return ReportFailure(failure->file, failure->reason);
    }

    SProgressDisplay display{IsStandardErrorTerminal(), {}};
    COpenTypeManager manager(package.Resources(), package);
    const RevisionResult result =
        manager.ReviseFont(*output, &SProgressDisplay::Show, &display, 1, 0);
    display.Finish();
    std::cout << *output << ": result " << result << ": " << DescribeRevisionResult(result) << '\n';
    if (manager.proof != ERevisionProof::NotReached) {
        std::cout << *output << ": " << DescribeRevisionProof(manager.proof, sum.path) << '\n';
    }
    if (result != kReviseOk) {
        (void)RemoveFile(*output);
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace tovrel
