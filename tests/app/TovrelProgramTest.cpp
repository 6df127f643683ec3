// The tovrel program as a user runs it: the test build of the real executable (its drives and
// system actions come from the test) in an 80 × 24 pseudo-terminal run by tmux, driven by key
// presses and read from the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/posix/ScratchFolder.h"
#include "support/posix/TempTree.h"
#include "support/posix/ToolRun.h"

namespace tovrel {
namespace {

const std::string kProgram = std::string(TOVREL_BINARY_DIR) + "/tests/tovrel-test-build";

// Runs `command` in sh; its exit status and output.
SToolRun RunShell(const std::string& command) {
    const CScratchFolder capture;
    const std::string out = capture.File("stdout"), err = capture.File("stderr");
    const int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadTestText(out), ReadTestText(err)};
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
        for (int tries = 0; tries < 400; ++tries) {
            screen = Capture();
            if (screen.find(text) != std::string::npos) return screen;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "never shown: " << text << "\n" << screen;
        return screen;
    }

  private:
    SToolRun Tmux(const std::string& arguments) {
        return RunShell("tmux -L " + server_ + " -f /dev/null " + arguments);
    }

    std::string server_;
    bool started_ = false;
};

const char* const kFonts[] = {"ExampleSans-Regular", "ExampleSans-Bold", "ExampleSerif-Regular",
                              "ExampleSerif-Bold"};

TEST(TovrelProgramTest, RevisesTheDemoFontsThroughTheTerminalDialogs) {
    ASSERT_EQ(RunShell("command -v tmux").status, 0) << "tmux is needed (scripts/install-deps)";
    CTempTree tree;
    const std::string drive = tree.MakeFolder("C/");
    std::vector<std::string> installed;
    for (const char* name : kFonts) {
        installed.push_back(tree.Path(std::string("C/fonts/") + name + ".otf"));
        tree.MakeFolder("C/fonts/");
        WriteTestFile(installed.back(), ReadFixtureFont("customer", name));
    }
    const std::string download = tree.WriteFile("C/x/Lumeca/Fonts/Download/add/31841", "dl");
    const std::string actions = tree.Path("actions.log");
    // A copy of its own, so that its single-instance lock (named after the executable) is not
    // the one of a run of these tests elsewhere on the machine.
    const std::string program = tree.Path("tovrel-e2e-" + std::to_string(getpid()));
    ASSERT_EQ(RunShell("cp '" + kProgram + "' '" + program + "'").status, 0);

    {
        CTmuxScreen screen(
            program, {"TOVREL_TEST_DRIVES=" + drive, "TOVREL_TEST_ACTIONS=" + actions, "LANG=C"});
        ASSERT_TRUE(screen.Started());
        const std::string introduction = screen.WaitFor("[>次へ<]");
        EXPECT_NE(introduction.find("・Example Serif Bold"), std::string::npos) << introduction;
        screen.Send("Enter");
        const std::string list = screen.WaitFor("[>実行<]");
        EXPECT_NE(list.find("フォント名"), std::string::npos) << list;
        for (const std::string& path : installed) {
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
        screen.WaitFor("EXIT=0");
    }

    // Each copy is exactly what the maker's tool makes of it with the package's patch.
    for (size_t i = 0; i < installed.size(); ++i) {
        SCOPED_TRACE(kFonts[i]);
        const std::string expected = tree.Path(std::string("expected-") + kFonts[i] + ".otf");
        const std::string customer = tree.Path(std::string("customer-") + kFonts[i] + ".otf");
        WriteTestFile(customer, ReadFixtureFont("customer", kFonts[i]));
        const std::string patch = std::string(TOVREL_PACKAGE_DIR) + "/" + kFonts[i] + ".pa";
        ASSERT_EQ(RunTovrelPatch("apply '" + patch + "' '" + customer + "' -o '" + expected + "'",
                                 tree.Root())
                      .status,
                  0);
        EXPECT_EQ(ReadTestFile(installed[i]), ReadTestFile(expected));
        EXPECT_NE(ReadTestFile(installed[i]), ReadFixtureFont("customer", kFonts[i]));
    }
    EXPECT_FALSE(TestFileExists(download));
    EXPECT_EQ(ReadTestText(actions), "broadcast\nrefresh " + drive + "fonts/\n");
}

TEST(TovrelProgramTest, CommandLineAndNoTerminal) {
    CTempTree tree;
    const std::string drive = tree.MakeFolder("C/");
    const std::string font = tree.Path("C/ExampleSans-Regular.otf");
    WriteTestFile(font, ReadFixtureFont("customer", "ExampleSans-Regular"));
    const std::string run = "TOVREL_TEST_DRIVES='" + drive + "' '" + kProgram + "'";

    const SToolRun help = RunShell(run + " --help </dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: tovrel [--help | --version]\n")) << help.out;
    const SToolRun version = RunShell(run + " --version </dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tovrel2017 Version 1.0\n");
    for (const char* wrong : {"-x", "--help --version", "C:\\"}) {
        const SToolRun usage = RunShell(run + " '" + wrong + "' </dev/null");
        EXPECT_EQ(usage.status, 2) << wrong;
        EXPECT_EQ(usage.err, "usage: tovrel [--help | --version]\n") << wrong;
        EXPECT_EQ(usage.out, "");
    }
    // Without a terminal: one line, a failure status, and nothing touched.
    const SToolRun noTerminal = RunShell(run + " </dev/null");
    EXPECT_EQ(noTerminal.status, 1);
    EXPECT_TRUE(noTerminal.err.starts_with("tovrel: needs a terminal")) << noTerminal.err;
    EXPECT_EQ(std::count(noTerminal.err.begin(), noTerminal.err.end(), '\n'), 1);
    EXPECT_EQ(ReadTestFile(font), ReadFixtureFont("customer", "ExampleSans-Regular"));
}

}  // namespace
}  // namespace tovrel
