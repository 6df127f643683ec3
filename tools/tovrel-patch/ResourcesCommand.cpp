// tovrel-patch resources PACKAGE_DIR --manifest-out FILE

#include <iostream>

#include "package/PackageFormat.h"
#include "platform/Files.h"
#include "tools/patchmaker/packagefolder/OutputFile.h"
#include "tools/patchmaker/packagefolder/PackageFolderReader.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/Subcommand.h"

namespace tovrel {

// Reads a package folder, writes its manifest text to a file of the caller's choice, and lists the
// resources on standard output for the build to embed. The folder must read as a whole and the
// manifest must be written before the first line is printed, so a failure leaves standard output
// empty.
extern const SubcommandHelp kResourcesCommandHelp = {
    "resources", "PACKAGE_DIR --manifest-out FILE",
    "list the resources the program carries from a package folder, as the build embeds them: "
    "one line each, its type, its id and the file it comes from; the manifest's UTF-8 text is "
    "written to FILE, which its line names; exits with 1, naming the file and the reason, when "
    "the folder cannot be embedded"};

namespace {

constexpr const char* kOptions =
    "options:\n"
    "  --manifest-out FILE   where to write the manifest as the program reads it: UTF-8\n"
    "                        without byte-order mark, whatever encoding the maker wrote\n"
    "The build runs this command to learn what to embed (cmake/EmbedPackage.cmake).\n";

// Writes `text` to `path` unless the file holds it already, so a build that lists the package
// again rebuilds nothing. Answers false, the failure reported, when it cannot be written.
bool WriteManifest(const std::string& text, const std::string& path) {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    std::vector<uint8_t> present;
    // A file that cannot be read counts as different and is written. The comparison covers the
    // whole content, so a change of one byte is enough to write it again.
    if (ReadWholeFile(path, &present) && present == bytes) return true;
    std::string reason;
    if (WriteOutputFile(path, bytes, &reason)) return true;
    ReportFailure(path, reason);
    return false;
}

}  // namespace

int RunResourcesCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {}, {"--manifest-out"});
    if (!line.Error().empty()) return ReportUsageError(kResourcesCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kResourcesCommandHelp, kOptions);
    if (line.Operands().size() != 1) {
        return ReportUsageError(kResourcesCommandHelp, "expected one package folder");
    }
    const std::optional<std::string> manifestOut = line.Value("--manifest-out");
    if (!manifestOut) return ReportUsageError(kResourcesCommandHelp, "missing --manifest-out FILE");

    CPackageFolderReader package;
    PackageFailure failure;
    if (!package.Read(line.Operands()[0], &failure)) {
        return ReportFailure(failure.file, failure.reason);
    }
    // WriteManifest has already reported the file and the reason, so only the exit status is left
    // to give.
    if (!WriteManifest(package.Manifest().utf8, *manifestOut)) return kExitFailure;
    for (const PackageResourceFile& file : package.Files()) {
        // Both the type and the id must match. That one line names the file just written instead
        // of the one in the package, so the build embeds the UTF-8 text; the other lines keep the
        // path the reader found.
        const bool isManifest =
            file.type == kManifestResourceType && file.id == kManifestResourceId;
        std::cout << file.type << ' ' << file.id << ' ' << (isManifest ? *manifestOut : file.path)
                  << '\n';
    }
    return kExitSuccess;
}

}  // namespace tovrel
