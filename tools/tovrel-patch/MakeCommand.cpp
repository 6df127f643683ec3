// tovrel-patch make OLD.otf NEW.otf -o OUT.pa

#include <iostream>

#include "platform/Files.h"
#include "tools/patchmaker/OutputFile.h"
#include "tools/patchmaker/PatchMaker.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/Subcommand.h"

namespace tovrel {

extern const SSubcommandHelp kMakeCommandHelp = {
    "make", "OLD.otf NEW.otf -o OUT.pa",
    "make the patch that revises every installed copy of release OLD.otf into release NEW.otf"};

namespace {

constexpr const char* kOptions =
    "options:\n"
    "  -o OUT.pa   the patch file to write, replaced when it exists; nothing is written when\n"
    "              the releases are refused. It may also be given as a third operand.\n";

bool SameFile(const std::string& a, const std::string& b) {
    auto first = GetFileIdentity(a);
    return first && first == GetFileIdentity(b);
}

}  // namespace

int RunMakeCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {}, {"-o"});
    if (!line.Error().empty()) return ReportUsageError(kMakeCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kMakeCommandHelp, kOptions);
    const std::vector<std::string>& operands = line.Operands();
    std::optional<std::string> output = line.Value("-o");
    if (operands.size() < 2 || operands.size() > 3 || (operands.size() == 3 && output)) {
        return ReportUsageError(kMakeCommandHelp, "expected the old and the new release");
    }
    if (operands.size() == 3) output = operands[2];
    if (!output) return ReportUsageError(kMakeCommandHelp, "missing -o OUT.pa");
    const std::string& oldPath = operands[0];
    const std::string& newPath = operands[1];
    if (SameFile(*output, oldPath) || SameFile(*output, newPath)) {
        return ReportFailure(*output, "is one of the releases; choose another output");
    }

    std::vector<uint8_t> oldImage, newImage;
    if (!ReadWholeFile(oldPath, &oldImage)) return ReportFailure(oldPath, "cannot be read");
    if (!ReadWholeFile(newPath, &newImage)) return ReportFailure(newPath, "cannot be read");
    SMadePatch patch;
    SMakerMessage refusal;
    if (!CPatchMaker::Make(oldImage, newImage, &patch, &refusal)) {
        return ReportFailure(refusal.release == EReleaseRole::Old ? oldPath : newPath,
                             refusal.text);
    }
    for (const SMakerMessage& warning : patch.warnings) {
        ReportWarning((warning.release == EReleaseRole::Old ? oldPath : newPath) + ": " +
                      warning.text);
    }
    std::string reason;
    if (!COutputFile::WriteReplacing(*output, patch.bytes, &reason)) {
        return ReportFailure(*output, reason);
    }
    std::cout << *output << ": " << patch.bytes.size() << " bytes, " << patch.changedTables
              << " of " << patch.tableCount << " tables changed\n";
    return kExitSuccess;
}

}  // namespace tovrel
