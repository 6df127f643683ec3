// tovrel-patch info [--json] PATCH

#include <iostream>

#include "platform/Files.h"
#include "tools/patchmaker/PatchInspector.h"
#include "tools/patchmaker/PatchSumFile.h"
#include "tools/patchmaker/SummaryFormatter.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/Subcommand.h"

namespace tovrel {

extern const SSubcommandHelp kInfoCommandHelp = {
    "info", "[--json] PATCH",
    "show a patch's header, its table records, the chunks and literal bytes of each changed "
    "table, whether it passes every check of the patch reader, and the revised-font digest in "
    "PATCH.sum beside it; exits with 1 when the patch does not pass or PATCH.sum does not read "
    "or belongs to another patch"};

namespace {

constexpr const char* kOptions = "options:\n  --json   one JSON object, for scripts\n";

}  // namespace

int RunInfoCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {"--json"}, {});
    if (!line.Error().empty()) return ReportUsageError(kInfoCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kInfoCommandHelp, kOptions);
    if (line.Operands().size() != 1)
        return ReportUsageError(kInfoCommandHelp, "expected one patch");
    const std::string& path = line.Operands()[0];

    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) return ReportFailure(path, "cannot be read");
    SPatchSummary summary = CPatchInspector::Inspect(bytes);
    summary.sum = ReadPatchSumFile(path);
    std::cout << (line.HasFlag("--json") ? CSummaryFormatter::Json(summary)
                                         : CSummaryFormatter::Text(summary));
    if (!summary.headerRead) return ReportFailure(path, "is not a patch (no \"QZTP\" magic)");
    if (!summary.loads) return ReportFailure(path, "does not pass the checks of the patch reader");
    if (summary.sum.IsBroken()) return ReportFailure(summary.sum.path, summary.sum.problem);
    if (summary.sum.digest && summary.sum.digest->length != summary.newFileLength) {
        return ReportFailure(summary.sum.path, "is the digest of another patch's revised font");
    }
    return kExitSuccess;
}

}  // namespace tovrel
