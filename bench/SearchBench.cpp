// Times the drive search over this machine's real fixed drives beside the standard `find` walk
// of the same roots to the same depth, and prints folders per second for both; then times the
// search of the machine's known font places that follows the walk. The search gets
// a callback that never stops. Each walk runs once untimed to warm the caches, then several
// times; the best time counts.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/DriveProvider.h"
#include "platform/KnownFontPlaces.h"
#include "platform/ListedDriveProvider.h"
#include "platform/ListedKnownFontPlaces.h"
#include "platform/MemoryResourceProvider.h"

using namespace tovrel;

extern char** environ;

namespace {

constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

int NeverStop(const char*, void*) {
    return 0;
}

std::vector<DriveRoot> FixedDrives() {
    std::vector<DriveRoot> fixed;
    std::optional<std::vector<DriveRoot>> drives = CreateSystemDriveProvider()->ListDrives();
    if (!drives) return fixed;
    std::copy_if(drives->begin(), drives->end(), std::back_inserter(fixed),
                 [](const DriveRoot& drive) { return drive.type == kDriveFixed; });
    return fixed;
}

// A catalogue of one target over `drives`, so that every name containing ".otf" is matched
// against it.
struct BenchCatalogue {
    explicit BenchCatalogue(const std::vector<DriveRoot>& drives) {
        auto target = std::make_unique<TargetFontInfo>();
        target->fontFileName = "ExampleSans-Regular.otf";
        target->fileStem = "ExampleSans-Regular";
        target->fontFullName = "Example Sans Regular";
        target->baseRevision = 0x00010000;
        ctrl.m_targetFonts.push_back(std::move(target));
        ctrl.SetDriveProvider(std::make_unique<CListedDriveProvider>(drives));
    }

    CMemoryResourceProvider resources;
    CResFileCtrl manifest{resources};
    CFolderCheckCtrl ctrl{resources, manifest};
};

// Runs `search`; answers the seconds it took and the subfolders it met.
std::pair<double, unsigned> TimeFolders(const std::function<void()>& search) {
    unsigned before = CFolderCheckCtrl::FolderCount();
    Clock::time_point start = Clock::now();
    search();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, CFolderCheckCtrl::FolderCount() - before};
}

// One search over `drives`, the walk alone as `find` does it: no known font places afterwards.
std::pair<double, unsigned> TimeSearch(const std::vector<DriveRoot>& drives) {
    BenchCatalogue catalogue(drives);
    catalogue.ctrl.SetKnownFontPlaces(std::make_unique<CListedKnownFontPlaces>(
        std::vector<std::string>{}, std::vector<std::string>{}));
    return TimeFolders([&] { catalogue.ctrl.Search(NeverStop, nullptr); });
}

// One search of this machine's known font places on `drives`, without the walk.
std::pair<double, unsigned> TimeKnownFontPlaces(const std::vector<DriveRoot>& drives) {
    BenchCatalogue catalogue(drives);
    catalogue.ctrl.CollectDrives(NeverStop, nullptr);
    return TimeFolders([&] { catalogue.ctrl.SearchKnownFontPlaces(NeverStop, nullptr); });
}

// Runs `arguments` with its output sent to `outputFd` (or thrown away when -1); answers false
// when it could not be started.
bool RunProgram(const std::vector<std::string>& arguments, int outputFd) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

std::vector<std::string> FindArguments(const std::vector<DriveRoot>& drives,
                                       const std::vector<std::string>& test) {
    std::vector<std::string> arguments = {"find"};
    for (const DriveRoot& drive : drives) arguments.push_back(drive.root);
    arguments.insert(arguments.end(), {"-xdev", "-maxdepth", "7"});
    arguments.insert(arguments.end(), test.begin(), test.end());
    return arguments;
}

double TimeFind(const std::vector<DriveRoot>& drives) {
    Clock::time_point start = Clock::now();
    if (!RunProgram(FindArguments(drives, {"-name", "*.otf"}), -1)) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The folders below the roots that find meets to the same depth, counted from its listing.
unsigned CountFindFolders(const std::vector<DriveRoot>& drives) {
    FILE* listing = std::tmpfile();
    if (listing == nullptr) return 0;
    RunProgram(FindArguments(drives, {"-mindepth", "1", "-type", "d", "-printf", "x"}),
               fileno(listing));
    std::fseek(listing, 0, SEEK_END);
    long count = std::ftell(listing);
    std::fclose(listing);
    return static_cast<unsigned>(count);
}

}  // namespace

int main() {
    std::vector<DriveRoot> drives = FixedDrives();
    std::printf("fixed drives:");
    for (const DriveRoot& drive : drives) std::printf(" %s", drive.root.c_str());
    std::printf("\n");
    if (drives.empty()) return 1;

    TimeSearch(drives);
    TimeFind(drives);
    double bestSearch = 1e9, bestFind = 1e9;
    unsigned searchFolders = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto [seconds, folders] = TimeSearch(drives);
        bestSearch = std::min(bestSearch, seconds);
        searchFolders = folders;
        double findSeconds = TimeFind(drives);
        if (findSeconds < 0) {
            std::printf("find could not be started\n");
            return 1;
        }
        bestFind = std::min(bestFind, findSeconds);
    }
    unsigned findFolders = CountFindFolders(drives);
    std::printf("Search: %u folders in %.3f s = %.0f folders/s (best of %d)\n", searchFolders,
                bestSearch, searchFolders / bestSearch, kRounds);
    std::printf("find:   %u folders in %.3f s = %.0f folders/s (best of %d)\n", findFolders,
                bestFind, findFolders / bestFind, kRounds);
    std::printf("Search time / find time: %.2f\n", bestSearch / bestFind);

    std::unique_ptr<CKnownFontPlaces> places = CreateSystemKnownFontPlaces();
    std::printf("known font places: %zu folders, %zu listed files\n",
                places->ListFontFolders().size(), places->ListInstalledFontFiles().size());
    double bestKnown = 1e9;
    unsigned knownFolders = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto [seconds, folders] = TimeKnownFontPlaces(drives);
        bestKnown = std::min(bestKnown, seconds);
        knownFolders = folders;
    }
    std::printf("known font places after the walk: %u subfolders in %.3f s (best of %d)\n",
                knownFolders, bestKnown, kRounds);
    return 0;
}
