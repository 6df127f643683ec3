// A test build of tovrel for the end-to-end tests: the real program, on the screen it chooses,
// except that the drives it searches come from the test and the system actions (font-change
// broadcast, cache refresh, restart) are only written down, never carried out. The shipped
// tovrel has no such switch.
//
//   TOVREL_TEST_DRIVES       folders to search as fixed drives, separated by ':'
//   TOVREL_TEST_ACTIONS      a file to which each system action is appended, one line each
//   TOVREL_TEST_SCREENSHOTS  a folder where each GTK dialog is saved as NNN.png as it leaves the
//                            screen

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/ListedDriveProvider.h"
#include "programs/ScreenshotBackend.h"
#include "support/FakeSystem.h"
#include "system/SystemServices.h"
#include "ui/ProgramMain.h"

namespace tovrel {
namespace {

std::vector<DriveRoot> DrivesFromEnvironment() {
    std::vector<DriveRoot> drives;
    const char* listed = std::getenv("TOVREL_TEST_DRIVES");
    std::stringstream folders(listed == nullptr ? "" : listed);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty()) drives.push_back({folder, kDriveFixed});
    }
    return drives;
}

// Writes each action to the file TOVREL_TEST_ACTIONS as it happens.
class CLoggedSystemActions : public CFakeSystemActions {
  public:
    ~CLoggedSystemActions() override {
        const char* log = std::getenv("TOVREL_TEST_ACTIONS");
        if (log == nullptr) return;
        std::ofstream out(log, std::ios::app);
        for (const std::string& call : calls) out << call << "\n";
    }
};

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
    using namespace tovrel;
    SystemServices services = RunningSystemServices();
    services.environment = std::make_unique<CFakeOsEnvironment>();
    services.actions = std::make_unique<CLoggedSystemActions>();
    services.drives = std::make_unique<CListedDriveProvider>(DrivesFromEnvironment());
    ScreenWrapper wrapScreen;
    if (const char* folder = std::getenv("TOVREL_TEST_SCREENSHOTS")) {
        wrapScreen = [folder](std::unique_ptr<CDialogBackend> screen) {
            return std::make_unique<CScreenshotBackend>(std::move(screen), folder);
        };
    }
    return RunTovrelProgram(std::vector<std::string>(argv, argv + argc), std::move(services),
                            wrapScreen);
}
