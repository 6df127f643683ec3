// tovrel-patch info [--json] PATCH|PACKAGE_DIR

#include <iostream>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "tools/patchmaker/packagefolder/PatchSumFile.h"
#include "tools/patchmaker/reports/PackageInspector.h"
#include "tools/patchmaker/reports/PackageSummaryFormatter.h"
#include "tools/patchmaker/reports/PatchInspector.h"
#include "tools/patchmaker/reports/SummaryFormatter.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/Subcommand.h"

namespace tovrel {

extern const SubcommandHelp kInfoCommandHelp = {
    "info", "[--json] PATCH|PACKAGE_DIR",
    "show a patch's header, its table records, the chunks and literal bytes of each changed "
    "table, whether it passes every check of the patch reader, and the revised-font digest in "
    "PATCH.sum beside it; or a package folder's manifest, fonts and patches, and whether the "
    "build embeds it and the program reads all of it; exits with 1 when the patch does not "
    "pass or PATCH.sum does not read or belongs to another patch, or the package is not "
    "usable"};

namespace {

constexpr const char* kOptions = "options:\n  --json   one JSON object, for scripts\n";

// The summary is printed even for a package that is not usable, and the first problem is then
// reported as the failure. This relies on InspectPackage listing at least one problem whenever
// `usable` is false.
int DescribePackage(const std::string& folder, bool json) {
    const PackageSummary summary = InspectPackage(folder);
    std::cout << (json ? PackageSummaryJson(summary) : PackageSummaryText(summary));
    if (summary.usable) return kExitSuccess;
    return ReportFailure(folder, summary.problems.front());
}

}  // namespace

int RunInfoCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {"--json"}, {});
    if (!line.Error().empty()) return ReportUsageError(kInfoCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kInfoCommandHelp, kOptions);
    if (line.Operands().size() != 1) {
        return ReportUsageError(kInfoCommandHelp, "expected one patch or package folder");
    }
    const std::string& path = line.Operands()[0];
    // The one operand may be either kind, and a folder cannot be read as a patch, so this is
    // decided before the file is opened.
    if (IsFolder(path)) return DescribePackage(path, line.HasFlag("--json"));

    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) {
        return ReportFailure(path, "cannot be read: " + LastFileErrorText());
    }
    PatchSummary summary = InspectPatch(bytes);
    // Set before printing, since both forms of the summary include the digest file.
    summary.sum = ReadPatchSumFile(path);
    // Printed before any verdict, so a file that fails still shows how far it could be read. The
    // tests below only choose the error message and the exit code.
    std::cout << (line.HasFlag("--json") ? PatchSummaryJson(summary) : PatchSummaryText(summary));
    // The tests go from the most basic fault to the most particular, and the first that applies is
    // reported.
    if (!summary.headerRead) return ReportFailure(path, "is not a patch (no \"QZTP\" magic)");
    if (!summary.loads) {
        return ReportFailure(path,
                             "does not pass the checks of the patch reader: " + summary.refusal);
    }
    if (summary.sum.IsBroken()) return ReportFailure(summary.sum.path, summary.sum.problem);
    // Only meaningful once the patch is known to load, as newFileLength is not reliable before. A
    // digest for 1504 bytes beside a patch that makes 1500 is refused here; a patch without a
    // digest skips this test.
    if (summary.sum.digest && summary.sum.digest->length != summary.newFileLength) {
        return ReportFailure(summary.sum.path, "is the digest of another patch's revised font");
    }
    return kExitSuccess;
}

}  // namespace tovrel
