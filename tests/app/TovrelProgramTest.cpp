// The tovrel program as a user runs it: the test build of the real executable (its drives and
// system actions come from the test) in an 80 × 24 pseudo-terminal run by tmux, driven by key
// presses and read from the screen; and with GTK windows on a private X server, driven by
// synthetic key presses, each dialog saved as a PNG.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include "resources/ResourceIds.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/ScratchFolder.h"
#include "support/TempTree.h"
#include "support/ToolRun.h"

namespace tovrel {
namespace {

const std::string kProgram = std::string(TOVREL_BINARY_DIR) + "/tests/tovrel-test-build";

// Runs `command` in sh; its exit status and output.
ToolRun RunShell(const std::string& command) {
    const CScratchFolder capture;
    const std::string out = capture.File("stdout"), err = capture.File("stderr");
    const int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadTestText(out), ReadTestText(err)};
}

// Asks `done` every 50 ms for up to 20 seconds; whether it came true.
bool WaitUntil(const std::function<bool()>& done) {
    for (int tries = 0; tries < 400; ++tries) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// One program in a detached tmux session of its own (a private server), 80 × 24.
class CTmuxScreen {
  public:
    // Starts `command` with the environment settings `environment` ("NAME=value" each).
    CTmuxScreen(const std::string& command, const std::vector<std::string>& environment)
        : server_("tovrel-test-" + std::to_string(getpid())) {
        std::string start = "new-session -d -s run -x 80 -y 24";
        for (const std::string& setting : environment) start += " -e '" + setting + "'";
        start += " \"" + command + "; echo EXIT=\\$?; sleep 600\"";
        started_ = Tmux(start).status == 0;
    }
    ~CTmuxScreen() { Tmux("kill-server"); }
    CTmuxScreen(const CTmuxScreen&) = delete;
    CTmuxScreen& operator=(const CTmuxScreen&) = delete;

    bool Started() const { return started_; }

    // Types `keys` (tmux key names, e.g. "Enter", "Tab", "F4").
    void Send(const std::string& keys) { Tmux("send-keys -t run " + keys); }

    // The screen as text, one line per row.
    std::string Capture() { return Tmux("capture-pane -p -t run").out; }

    // Waits up to 20 seconds for `text` to appear on the screen; the last screen seen.
    std::string WaitFor(const std::string& text) {
        std::string screen;
        const bool shown = WaitUntil([&] {
            screen = Capture();
            return screen.find(text) != std::string::npos;
        });
        if (!shown) ADD_FAILURE() << "never shown: " << text << "\n" << screen;
        return screen;
    }

  private:
    ToolRun Tmux(const std::string& arguments) {
        return RunShell("tmux -L " + server_ + " -f /dev/null " + arguments);
    }

    std::string server_;
    bool started_ = false;
};

// A private X server (Xvfb, 1280 × 1024, on a free display number) for one test, and synthetic
// input to its windows through xdotool.
class CXvfbDisplay {
  public:
    CXvfbDisplay() {
        const std::string numberFile = scratch_.File("display");
        const ToolRun started =
            RunShell("Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>'" + numberFile +
                     "' >/dev/null 2>&1 & echo $!");
        if (started.status != 0) return;
        server_ = std::atoi(started.out.c_str());
        std::string number;
        if (WaitUntil([&] {
                number = ReadTestText(numberFile);
                return number.ends_with("\n");
            })) {
            name_ = ":" + number.substr(0, number.size() - 1);
        }
    }
    ~CXvfbDisplay() {
        if (server_ > 0) kill(server_, SIGTERM);
    }
    CXvfbDisplay(const CXvfbDisplay&) = delete;
    CXvfbDisplay& operator=(const CXvfbDisplay&) = delete;

    // The display's name (":N"), or empty when the server did not start.
    const std::string& Name() const { return name_; }

    // Waits up to 20 seconds for a window titled `title` to be shown, other than `except`; its
    // id, or empty.
    std::string WaitForWindow(const std::string& title, const std::string& except = "") {
        std::string window;
        const bool shown = WaitUntil([&] {
            std::stringstream found(Xdotool("search --onlyvisible --name '^" + title + "$'").out);
            while (std::getline(found, window)) {
                if (window != except) return true;
            }
            return false;
        });
        if (!shown) {
            ADD_FAILURE() << "never shown: a window titled " << title << "\nshown instead:\n"
                          << Xdotool("search --onlyvisible --name . getwindowname %@").out;
        }
        return shown ? window : "";
    }

    // Gives `window` the keyboard focus and presses `key` (an X key name) there.
    void PressKey(const std::string& window, const std::string& key) {
        EXPECT_EQ(Xdotool("windowfocus --sync " + window + " key " + key).status, 0) << key;
    }

  private:
    ToolRun Xdotool(const std::string& arguments) {
        return RunShell("DISPLAY=" + name_ + " LC_ALL=C.UTF-8 xdotool " + arguments);
    }

    CScratchFolder scratch_;
    int server_ = -1;
    std::string name_;
};

const char* const kFonts[] = {"ExampleSans-Regular", "ExampleSans-Bold", "ExampleSerif-Regular",
                              "ExampleSerif-Bold"};

// The demo fonts' old releases installed on drive C of a temporary tree as a customer has them,
// a download copy that a run deletes, and a copy of the program of its own (so that its
// single-instance lock, named after the executable, is not the one of a run of these tests
// elsewhere on the machine).
class CCustomerDrive {
  public:
    CCustomerDrive() : drive_(tree_.MakeFolder("C/")) {
        tree_.MakeFolder("C/fonts/");
        for (const char* name : kFonts) {
            installed_.push_back(tree_.Path(std::string("C/fonts/") + name + ".otf"));
            WriteTestFile(installed_.back(), ReadFixtureFont("customer", name));
        }
        download_ = tree_.WriteFile("C/x/Lumeca/Fonts/Download/add/31841", "dl");
        program_ = tree_.Path("tovrel-e2e-" + std::to_string(getpid()));
        copied_ = RunShell("cp '" + kProgram + "' '" + program_ + "'").status == 0;
    }

    bool Ready() const { return copied_; }
    const std::string& Program() const { return program_; }
    const std::vector<std::string>& Installed() const { return installed_; }
    std::string Path(std::string_view relative) const { return tree_.Path(relative); }

    // The settings that give the test build this drive and a log of its system actions.
    std::vector<std::string> Environment() const {
        return {"TOVREL_TEST_DRIVES=" + drive_, "TOVREL_TEST_ACTIONS=" + ActionsLog()};
    }

    // Each copy is exactly what the maker's tool makes of it with the package's patch, the
    // download copy is gone, and the system actions are the ones of a revision, then `last`.
    void ExpectRevised(const std::string& last) const {
        for (size_t i = 0; i < installed_.size(); ++i) {
            SCOPED_TRACE(kFonts[i]);
            const std::string expected = Path(std::string("expected-") + kFonts[i] + ".otf");
            const std::string customer = Path(std::string("customer-") + kFonts[i] + ".otf");
            WriteTestFile(customer, ReadFixtureFont("customer", kFonts[i]));
            const std::string patch = std::string(TOVREL_PACKAGE_DIR) + "/" + kFonts[i] + ".pa";
            ASSERT_EQ(
                RunTovrelPatch("apply '" + patch + "' '" + customer + "' -o '" + expected + "'",
                               tree_.Root())
                    .status,
                0);
            EXPECT_EQ(ReadTestFile(installed_[i]), ReadTestFile(expected));
            EXPECT_NE(ReadTestFile(installed_[i]), ReadFixtureFont("customer", kFonts[i]));
        }
        EXPECT_FALSE(TestFileExists(download_));
        EXPECT_EQ(ReadTestText(ActionsLog()), "broadcast\nrefresh " + drive_ + "fonts/\n" + last);
    }

  private:
    std::string ActionsLog() const { return tree_.Path("actions.log"); }

    CTempTree tree_;
    std::string drive_;
    std::vector<std::string> installed_;
    std::string download_;
    std::string program_;
    bool copied_ = false;
};

TEST(TovrelProgramTest, RevisesTheDemoFontsThroughTheTerminalDialogs) {
    ASSERT_EQ(RunShell("command -v tmux").status, 0) << "tmux is needed (scripts/install-deps)";
    const CCustomerDrive customer;
    ASSERT_TRUE(customer.Ready());
    std::vector<std::string> environment = customer.Environment();
    environment.insert(environment.end(), {"LANG=C", "TOVREL_DIALOGS=terminal"});
    {
        CTmuxScreen screen(customer.Program(), environment);
        ASSERT_TRUE(screen.Started());
        const std::string introduction = screen.WaitFor("[>次へ<]");
        EXPECT_NE(introduction.find("・Example Serif Bold"), std::string::npos) << introduction;
        screen.Send("Enter");
        const std::string list = screen.WaitFor("[>実行<]");
        EXPECT_NE(list.find("フォント名"), std::string::npos) << list;
        for (const std::string& path : customer.Installed()) {
            EXPECT_NE(list.find(path), std::string::npos) << list;
        }
        screen.Send("Enter");
        const std::string end = screen.WaitFor("[>再起動<]");
        EXPECT_NE(end.find("改訂が正常に終了しました。"), std::string::npos) << end;
        EXPECT_NE(end.find("改訂したフォントを有効にする為に、システムを再起動します。"),
                  std::string::npos)
            << end;
        screen.Send("Tab");
        screen.WaitFor("[>キャンセル<]");
        screen.Send("Enter");
        // Revised, the restart declined: a restart is still needed.
        screen.WaitFor("EXIT=10");
    }
    customer.ExpectRevised("");
}

TEST(TovrelProgramTest, RevisesTheDemoFontsThroughTheGtkWindows) {
    ASSERT_EQ(RunShell("command -v Xvfb >/dev/null && command -v xdotool").status, 0)
        << "Xvfb and xdotool are needed (scripts/install-deps)";
    const CCustomerDrive customer;
    ASSERT_TRUE(customer.Ready());
    CXvfbDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    // The test's artefacts: a PNG of each dialog as it left the screen.
    const std::string screenshots = std::string(TOVREL_BINARY_DIR) + "/tests/artefacts/gtk-run";
    ASSERT_EQ(
        RunShell("rm -rf '" + screenshots + "' && mkdir -p '" + screenshots + "/settled'").status,
        0);
    // In a UTF-8 locale, for GTK to give the windows' Japanese titles in WM_NAME, where xdotool
    // looks for them.
    std::string settings = "DISPLAY=" + display.Name() + " LC_ALL=C.UTF-8" +
                           " TOVREL_DIALOGS=gtk TOVREL_TEST_SCREENSHOTS='" + screenshots +
                           "' ASAN_OPTIONS=detect_leaks=0";
    for (const std::string& setting : customer.Environment()) settings += " '" + setting + "'";
    const std::string status = customer.Path("status");
    ASSERT_EQ(RunShell("(env -u WAYLAND_DISPLAY " + settings + " '" + customer.Program() +
                       "' </dev/null >/dev/null 2>'" + customer.Path("stderr") + "'; echo $? >'" +
                       status + "') &")
                  .status,
              0);

    const std::string kMainCaption = "LUMECAフォント 改訂プログラム";
    const std::string introduction = display.WaitForWindow(kMainCaption);
    ASSERT_FALSE(introduction.empty());
    display.PressKey(introduction, "Return");
    // The list of fonts found has the introduction's caption.
    const std::string list = display.WaitForWindow(kMainCaption, introduction);
    ASSERT_FALSE(list.empty());
    display.PressKey(list, "Return");
    const std::string restart = display.WaitForWindow("確\u3000認");
    ASSERT_FALSE(restart.empty());
    display.PressKey(restart, "Return");
    ASSERT_TRUE(WaitUntil([&] { return ReadTestText(status).ends_with("\n"); })) << "still running";
    // Revised, and the restart asked for.
    EXPECT_EQ(ReadTestText(status), "11\n") << ReadTestText(customer.Path("stderr"));

    customer.ExpectRevised("restart\n");
    for (int dialog : {IDD_START_DIALOG, IDD_WAIT_DIALOG, IDD_TOVREL_DIALOG, IDD_PROGRESS_DIALOG,
                       IDD_NORMAL_END_DIALOG}) {
        const std::string png = screenshots + "/" + std::to_string(dialog) + ".png";
        EXPECT_TRUE(ReadTestText(png).starts_with("\x89PNG")) << png;
    }
    // The revision's last report reached the screen before its dialog went: full bars, 100%.
    const std::string progress = "/" + std::to_string(IDD_PROGRESS_DIALOG) + ".png";
    EXPECT_EQ(ReadTestText(screenshots + progress),
              ReadTestText(screenshots + "/settled" + progress))
        << "the progress dialog went with its last report not drawn";
}

TEST(TovrelProgramTest, CommandLineAndNoScreen) {
    CTempTree tree;
    const std::string drive = tree.MakeFolder("C/");
    const std::string font = tree.Path("C/ExampleSans-Regular.otf");
    WriteTestFile(font, ReadFixtureFont("customer", "ExampleSans-Regular"));
    // No display either, whatever the machine running the tests has.
    const std::string environment =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u TOVREL_DIALOGS TOVREL_TEST_DRIVES='" + drive + "'";
    const std::string run = environment + " '" + kProgram + "'";

    const ToolRun help = RunShell(run + " --help </dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: tovrel [--help | --version]\n")) << help.out;
    const ToolRun version = RunShell(run + " --version </dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tovrel2017 Version 1.0\n");
    for (const char* wrong : {"-x", "--help --version", "C:\\"}) {
        const ToolRun usage = RunShell(run + " '" + wrong + "' </dev/null");
        EXPECT_EQ(usage.status, 2) << wrong;
        EXPECT_TRUE(usage.err.starts_with("tovrel: ")) << usage.err;
        EXPECT_NE(usage.err.find("\nusage: tovrel [--help | --version]\n"), std::string::npos)
            << usage.err;
        EXPECT_EQ(usage.out, "");
    }
    EXPECT_NE(help.out.find("TOVREL_DIALOGS=gtk "), std::string::npos) << help.out;
    // Without a screen, or with the wrong one forced: one line, the failure status, and nothing
    // touched.
    const std::pair<const char*, const char*> noScreens[] = {
        {"", "tovrel: needs a terminal"},
        {"TOVREL_DIALOGS=gtk", "tovrel: TOVREL_DIALOGS=gtk: GTK cannot open a display"},
        {"TOVREL_DIALOGS=windows", "tovrel: TOVREL_DIALOGS must be gtk or terminal"},
    };
    for (const auto& [setting, message] : noScreens) {
        const ToolRun noScreen =
            RunShell(environment + " " + setting + " '" + kProgram + "' </dev/null");
        EXPECT_EQ(noScreen.status, 3) << setting;
        EXPECT_TRUE(noScreen.err.starts_with(message)) << noScreen.err;
        EXPECT_EQ(std::count(noScreen.err.begin(), noScreen.err.end(), '\n'), 1) << noScreen.err;
    }
    EXPECT_EQ(ReadTestFile(font), ReadFixtureFont("customer", "ExampleSans-Regular"));
}

}  // namespace
}  // namespace tovrel
