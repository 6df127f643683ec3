#include "ui/ProgramMain.h"

#include <cstdio>

#include "platform/Terminal.h"
#include "ui/ScreenBackend.h"
#include "ui/TovrelApp.h"

namespace tovrel {

namespace {

constexpr const char* kUsage = "usage: tovrel [--help | --version]\n";
constexpr const char* kVersion = "tovrel2017 Version 1.0\n";
constexpr const char* kHelp =
    "usage: tovrel [--help | --version]\n"
    "\n"
    "Revises the installed copies of the fonts that its built-in update package names.\n"
    "It searches every fixed drive for copies of those fonts, lists the copies that are\n"
    "exactly the release a patch was made for, and on confirmation revises each of them in\n"
    "place.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the program's version and exit\n"
    "\n";

}  // namespace

int RunTovrelProgram(const std::vector<std::string>& arguments, SystemServices services,
                     const ScreenWrapper& wrapScreen) {
    if (arguments.size() > 1) {
        ConnectStandardStreamsToParentConsole();
        if (arguments.size() == 2 && arguments[1] == "--help") {
            std::fputs(kHelp, stdout);
            std::fputs(ScreenHelpText(), stdout);
            return 0;
        }
        if (arguments.size() == 2 && arguments[1] == "--version") {
            std::fputs(kVersion, stdout);
            return 0;
        }
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    std::unique_ptr<CDialogBackend> screen = OpenScreenBackend(&error);
    if (!screen) {
        std::fprintf(stderr, "tovrel: %s\n", error.c_str());
        return 1;
    }
    if (wrapScreen) screen = wrapScreen(std::move(screen));
    InstallDialogBackend(std::move(screen));
    {
        CTovrelApp app(std::move(services));
        app.InitInstance();
        app.ExitInstance();
    }
    // Closes the windows or gives the terminal back.
    InstallDialogBackend(nullptr);
    return 0;
}

}  // namespace tovrel
