// tovrel-patch verify PACKAGE_DIR OLD_DIR NEW_DIR [--customers DIR]

#include <iostream>

#include "tools/patchmaker/checks/LoadedPackage.h"
#include "tools/patchmaker/checks/PackageVerifier.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/Subcommand.h"

namespace tovrel {

// Loads a package, then has the verifier revise the old releases, and customer copies when a
// folder is given, and prints the verdicts. A package that does not load ends the command at once,
// since there is nothing to revise with. After that the verdicts are gone through to the end, so
// one run shows the failures of several fonts.
extern const SubcommandHelp kVerifyCommandHelp = {
    "verify", "PACKAGE_DIR OLD_DIR NEW_DIR [--customers DIR]",
    "check a package before shipping it: that the build embeds it and the program reads all of "
    "it, and that each patch revises its old release in OLD_DIR (and every customer copy in "
    "DIR) into its new release in NEW_DIR through the program's engine; one line per font (a "
    "failure on standard error), exits with 1 on any failure"};

namespace {

constexpr const char* kOptions =
    "options:\n"
    "  --customers DIR   also revise every copy in DIR whose name the program would match to\n"
    "                    a font, and check it keeps its own nameID 13 strings\n"
    "OLD_DIR and NEW_DIR hold the releases under the names they are installed under.\n";

}  // namespace

int RunVerifyCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {}, {"--customers"});
    if (!line.Error().empty()) return ReportUsageError(kVerifyCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kVerifyCommandHelp, kOptions);
    const std::vector<std::string>& operands = line.Operands();
    if (operands.size() != 3) {
        return ReportUsageError(kVerifyCommandHelp,
                                "expected the package folder and the folders of the old and the "
                                "new releases");
    }

    CLoadedPackage package;
    PackageFailure failure;
    std::vector<std::string> otherProblems;
    // Besides the first failure, Load can hand back further problems. They are reported under the
    // same file, so the maker can mend them together.
    if (!package.Load(operands[0], &failure, &otherProblems)) {
        ReportFailure(failure.file, failure.reason);
        for (const std::string& problem : otherProblems) ReportFailure(failure.file, problem);
        return kExitFailure;
    }
    // The operand order matters here: the old releases' folder comes before the new ones'. Without
    // --customers the last argument is empty.
    const CPackageVerifier verifier(package, CPackageVerifier::InFolders(operands[1], operands[2]),
                                    line.Value("--customers"));
    int status = kExitSuccess;
    for (const FontVerdict& verdict : verifier.Run()) {
        if (verdict.ok) {
            std::cout << verdict.fontFile << ": ok: " << verdict.summary << '\n';
        } else {
            // ReportFailure answers kExitFailure, and no later line sets the status back: verdicts
            // of ok, failed, ok print all three and exit with 1.
            status = ReportFailure(verdict.failedFile, verdict.reason);
        }
    }
    return status;
}

}  // namespace tovrel
