// tovrel-patch package -o PACKAGE_DIR --title TEXT [--list FILE] [--download-id NAME]...
//                      [OLD.otf NEW.otf DISPLAY-NAME]...

#include <iostream>

#include "tools/patchmaker/checks/LoadedPackage.h"
#include "tools/patchmaker/checks/PackageVerifier.h"
#include "tools/patchmaker/packagefolder/PackageFiles.h"
#include "tools/patchmaker/packagefolder/PackageFolderWriter.h"
#include "tools/patchmaker/packagefolder/PackageListFile.h"
#include "tools/patchmaker/packagefolder/PackageMaker.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/Subcommand.h"

namespace tovrel {

// Gathers fonts from a list file and from operands into one request, has the package's files made
// from it, and writes them as a folder. The folder writer is handed a check that loads the written
// folder again and runs the package verifier over it, so what is judged is the folder as written
// and not the data it came from. Usage errors return before the list is read, except that of an
// empty font list, which shows only once both sources are gathered.
extern const SubcommandHelp kPackageCommandHelp = {
    "package",
    "-o PACKAGE_DIR --title TEXT [--list FILE] [--download-id NAME]... "
    "[OLD.otf NEW.otf DISPLAY-NAME]...",
    "make an update package folder from release pairs: one patch per font, named after the old "
    "release's file, manifest.ini and download-ids.txt; the folder appears whole or not at all"};

namespace {

constexpr const char* kOptions =
    "options:\n"
    "  -o PACKAGE_DIR      the folder to write; it must not exist or be empty\n"
    "  --title TEXT        the introduction's first sentence\n"
    "  --list FILE         fonts listed one a line: OLD<TAB>NEW<TAB>DISPLAY-NAME ('#' starts a\n"
    "                      comment line; relative paths are from the list's folder)\n"
    "  --download-id NAME  a file name the download service stores a target font as; repeat\n"
    "                      for each (written to download-ids.txt)\n"
    "Each font's old release must carry the name it is installed under (NAME.otf); its patch\n"
    "is NAME.pa and its introduction line DISPLAY-NAME, after two ideographic spaces and '・'.\n";

}  // namespace

int RunPackageCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {}, {"-o", "--title", "--list", "--download-id"});
    if (!line.Error().empty()) return ReportUsageError(kPackageCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kPackageCommandHelp, kOptions);
    const std::optional<std::string> output = line.Value("-o");
    if (!output) return ReportUsageError(kPackageCommandHelp, "missing -o PACKAGE_DIR");
    const std::optional<std::string> title = line.Value("--title");
    if (!title) return ReportUsageError(kPackageCommandHelp, "missing --title TEXT");
    const std::vector<std::string>& operands = line.Operands();
    // Fonts come in threes. No operands at all also passes, since 0 % 3 is 0 and the list file may
    // supply the fonts.
    if (operands.size() % 3 != 0) {
        return ReportUsageError(kPackageCommandHelp,
                                "expected the old release, the new release and the display "
                                "name of each font");
    }

    PackageRequest request{*title, {}, line.Values("--download-id")};
    if (const std::optional<std::string> list = line.Value("--list")) {
        std::string reason;
        if (!ReadPackageList(*list, &request.fonts, &reason)) {
            return ReportFailure(*list, reason);
        }
    }
    // The test for whole threes above keeps i + 2 in range: six operands give fonts starting at 0
    // and 3. They are added after the list has been read into the same vector.
    for (size_t i = 0; i < operands.size(); i += 3) {
        request.fonts.push_back({operands[i], operands[i + 1], operands[i + 2]});
    }
    if (request.fonts.empty()) {
        return ReportUsageError(kPackageCommandHelp, "no fonts given (operands or --list)");
    }

    MadePackage package;
    PackageFailure failure;
    if (!MakePackage(request, &package, &failure)) {
        return ReportFailure(failure.file, failure.reason);
    }
    // Warnings do not stop the package; they are printed before the folder is written, so they
    // show even when the writing then fails.
    for (const std::string& warning : package.warnings) ReportWarning(warning);
    // Before the written folder is put in place, it is read back as the build and the program
    // read it, and a copy of each old release is revised with it into its new release.
    auto checkWritten = [&](const std::string& written, PackageFailure* fault) {
        CLoadedPackage loaded;
        // The reason from Load is kept, but the file is named by its place under the requested
        // output folder, because `written` is the folder as it stands before it is put in place.
        // The braces build a new failure first, so fault->reason is read before it is overwritten.
        if (!loaded.Load(written, fault)) {
            *fault = {JoinPackagePath(*output, kManifestFileName), fault->reason};
            return 0;
        }
        // Looks the release paths up in the request by the font's index, which holds only while
        // the package lists its fonts in the order of the request.
        auto releases = [&](size_t index, const TargetFontInfo&) {
            return ReleasePaths{request.fonts[index].oldPath, request.fonts[index].newPath};
        };
        // The first failed font ends the check, with its file and reason as the fault. No folder
        // of customer copies is passed, so only the releases are revised.
        for (const FontVerdict& verdict : CPackageVerifier(loaded, releases, std::nullopt).Run()) {
            if (!verdict.ok) {
                *fault = {verdict.failedFile, verdict.reason};
                return 0;
            }
        }
        return 1;
    };
    if (!WritePackageFolder(*output, package.files, checkWritten, &failure)) {
        return ReportFailure(failure.file, failure.reason);
    }
    // Reached only when the folder was written, so the list on standard output names no file of a
    // refused package.
    for (const PackageFile& file : package.files) {
        std::cout << JoinPackagePath(*output, file.name) << ": " << file.bytes.size() << " bytes\n";
    }
    std::cout << *output << ": package of " << request.fonts.size() << " fonts\n";
    return kExitSuccess;
}

}  // namespace tovrel
