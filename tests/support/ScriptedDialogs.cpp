#include "support/ScriptedDialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef _WIN32
#include "ui/toolkit/win32/Win32Backend.h"
#else
#include "ui/toolkit/gtk/GtkBackend.h"
#endif

namespace tovrel {

namespace {

// The real backend that draws the scripted dialogs: none, GTK windows when
// TOVREL_TEST_SCREEN=gtk (the GTK run of the suite, under Xvfb), or native dialogs when
// TOVREL_TEST_SCREEN=win32 (the Windows run, under Wine).
std::unique_ptr<CDialogBackend> TestScreen() {
    const char* screen = std::getenv("TOVREL_TEST_SCREEN");
    if (screen == nullptr || std::string_view(screen).empty()) return nullptr;
#ifdef _WIN32
    if (std::string_view(screen) == "win32") {
        if (auto native = CWin32Backend::Open()) return native;
        std::fprintf(stderr, "TOVREL_TEST_SCREEN=win32: the common controls cannot be set up\n");
        std::abort();
    }
#else
    if (std::string_view(screen) == "gtk") {
        if (auto gtk = CGtkBackend::Open()) return gtk;
        std::fprintf(stderr, "TOVREL_TEST_SCREEN=gtk: GTK cannot open a display\n");
        std::abort();
    }
#endif
    std::fprintf(stderr, "TOVREL_TEST_SCREEN=%s: no such screen\n", screen);
    std::abort();
}

}  // namespace

CScriptedDialogs::CScriptedDialogs() {
    auto backend = std::make_unique<CScriptedBackend>(TestScreen());
    backend_ = backend.get();
    previousBackend_ = InstallDialogBackend(std::move(backend));
    previousSleep_ = ReplaceSleep([this](int milliseconds) { sleeps_.push_back(milliseconds); });
}

CScriptedDialogs::~CScriptedDialogs() {
    ReplaceSleep(std::move(previousSleep_));
    InstallDialogBackend(std::move(previousBackend_));
}

}  // namespace tovrel
