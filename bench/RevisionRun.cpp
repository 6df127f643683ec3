// Runs, once, what the program does after "実行", for the benchmark scripts that time it beside
// standard tools (bench/revision-vs-cp, bench/job-vs-find):
//
//     RevisionRun revise PACKAGE-FOLDER FONT   revises the installed font FONT in place
//     RevisionRun job PACKAGE-FOLDER ROOT/     searches ROOT/ as the machine's one fixed drive,
//                                              then revises every copy the search accepted
//     RevisionRun search PACKAGE-FOLDER ROOT/  the search alone, printing the copies it accepted
//
// The package folder (a manifest, its patches and their digest files) is loaded as the build
// would embed it, and the catalogue is built from it as the program builds its own. Prints each
// font's result code; exits with 0 only when every revision answered 0.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "engine/OpenTypeManager.h"
#include "package/ResFileCtrl.h"
#include "platform/DriveProvider.h"
#include "platform/ListedDriveProvider.h"
#include "support/PackageFolder.h"

using namespace tovrel;

namespace {

// The progress dialog's part: every report is taken, none asks to stop.
int TakeReport(int, int, const char*, const char*, void*) {
    return 0;
}

int NeverStop(const char*, void*) {
    return 0;
}

// A package loaded from a folder, with the catalogue built from its manifest.
struct LoadedPackage {
    explicit LoadedPackage(const std::string& folder)
        : resources(LoadPackageFolder(folder)),
          manifest(resources),
          catalogue(resources, manifest) {
        manifest.Load();
        (void)catalogue.BuildTargetList();
    }

    CMemoryResourceProvider resources;
    CResFileCtrl manifest;
    CFolderCheckCtrl catalogue;
};

// Revises the fonts at `paths` one after the other, as the main dialog does; answers how many
// did not end with result 0.
int ReviseFonts(const LoadedPackage& package, const std::vector<std::string>& paths) {
    int context = 0;  // stands in for the progress dialog: reports 10 to 30 are made
    int failed = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        COpenTypeManager manager(package.resources, package.catalogue);
        const RevisionResult result = manager.ReviseFont(
            paths[i], &TakeReport, &context, static_cast<int>(paths.size()), static_cast<int>(i));
        std::printf("%s: result %d\n", paths[i].c_str(), static_cast<int>(result));
        if (result != kReviseOk) ++failed;
    }
    return failed;
}

std::vector<std::string> SearchRoot(LoadedPackage& package, const std::string& root) {
    package.catalogue.SetDriveProvider(
        std::make_unique<CListedDriveProvider>(std::vector<DriveRoot>{{root, kDriveFixed}}));
    (void)package.catalogue.Search(&NeverStop, nullptr);
    std::vector<std::string> paths;
    for (const auto& found : package.catalogue.m_foundFonts) paths.push_back(found->filePath);
    return paths;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string mode = arguments.empty() ? std::string() : arguments[0];
    if (arguments.size() != 3 || (mode != "revise" && mode != "job" && mode != "search")) {
        std::fprintf(stderr,
                     "usage: RevisionRun revise PACKAGE-FOLDER FONT\n"
                     "       RevisionRun job PACKAGE-FOLDER ROOT/\n"
                     "       RevisionRun search PACKAGE-FOLDER ROOT/\n");
        return 2;
    }
    std::string folder = arguments[1];
    if (folder.back() != '/') folder += '/';
    LoadedPackage package(folder);
    if (package.catalogue.m_targetFonts.empty()) {
        std::fprintf(stderr, "%s: no package with a readable patch\n", folder.c_str());
        return 2;
    }
    const std::vector<std::string> paths = mode == "revise" ? std::vector<std::string>{arguments[2]}
                                                            : SearchRoot(package, arguments[2]);
    if (paths.empty()) {
        std::fprintf(stderr, "%s: no installed copy found\n", arguments[2].c_str());
        return 1;
    }
    if (mode == "search") {
        for (const std::string& path : paths) std::printf("%s\n", path.c_str());
        return 0;
    }
    return ReviseFonts(package, paths) == 0 ? 0 : 1;
}
