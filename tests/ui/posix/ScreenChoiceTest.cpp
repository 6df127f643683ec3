// The choice of the screen at start-up: GTK on a display it can open, else the terminal, else
// one reason; TOVREL_DIALOGS forces one of them or is refused.
#include <gtest/gtest.h>

#include <map>

#include "ui/posix/ScreenChoice.h"
#include "ui/toolkit/ScriptedBackend.h"

namespace tovrel {

namespace {

TEST(ScreenBackendTest, ChoosesTheScreenThatCanShowTheDialogs) {
    // The situation's fields are, in order, the value of TOVREL_DIALOGS, whether there is a
    // display and whether there is a terminal.
    struct Case {
        const char* name;
        ScreenSituation situation;
        bool gtkOpens;
        const char* terminalFailure;  // the terminal's reason when it cannot open, or null
        const char* chosen;           // "gtk", "terminal", or null when none
        // Each name is followed by a space, so "gtk terminal " means GTK was tried first and the
        // terminal second; an empty string means that neither opener was called.
        const char* tried;            // the screens opened, in order
        // Only the beginning of the reason is compared. Rows that end with a screen leave this
        // empty, and it is not looked at for them.
        const char* errorStart;
    };
    const char* const kNoTerminal = "needs a terminal to show its dialogs";
    const char* const kGtkForced = "TOVREL_DIALOGS=gtk: GTK cannot open a display";
    // An unforced choice falls back from GTK to the terminal, but a forced one does not: "forced
    // gtk, GTK cannot open" has a terminal and still ends with no screen. The value is matched by
    // case, so "GTK" is refused before anything is opened.
    const Case cases[] = {
        {"no display", {"", false, true}, true, nullptr, "terminal", "terminal ", ""},
        {"display", {"", true, true}, true, nullptr, "gtk", "gtk ", ""},
        {"display GTK cannot open",
         {"", true, true},
         false,
         nullptr,
         "terminal",
         "gtk terminal ",
         ""},
        {"display GTK cannot open, no terminal",
         {"", true, false},
         false,
         nullptr,
         nullptr,
         "gtk ",
         kNoTerminal},
        {"nothing", {"", false, false}, true, nullptr, nullptr, "", kNoTerminal},
        {"terminal cannot open",
         {"", false, true},
         true,
         "no terminfo",
         nullptr,
         "terminal ",
         "no terminfo"},
        {"forced terminal", {"terminal", true, true}, true, nullptr, "terminal", "terminal ", ""},
        {"forced terminal, no terminal",
         {"terminal", true, false},
         true,
         nullptr,
         nullptr,
         "",
         kNoTerminal},
        {"forced gtk", {"gtk", true, false}, true, nullptr, "gtk", "gtk ", ""},
        {"forced gtk, no display", {"gtk", false, true}, true, nullptr, nullptr, "", kGtkForced},
        {"forced gtk, GTK cannot open",
         {"gtk", true, true},
         false,
         nullptr,
         nullptr,
         "gtk ",
         kGtkForced},
        {"bad value",
         {"GTK", true, true},
         true,
         nullptr,
         nullptr,
         "",
         "TOVREL_DIALOGS must be gtk or terminal, not \"GTK\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string tried;
        // Both openers return the same class, so the address of the backend is what tells
        // afterwards which opener made it.
        std::map<const CDialogBackend*, std::string> names;
        auto open = [&](const char* name, bool opens) -> std::unique_ptr<CDialogBackend> {
            // Noted before the outcome is decided, so that a failed attempt counts as tried too.
            tried += std::string(name) + " ";
            if (!opens) return nullptr;
            auto backend = std::make_unique<CScriptedBackend>();
            names[backend.get()] = name;
            return backend;
        };
        // Only the terminal opener can pass on a reason of its own; GTK reports failure by
        // returning null alone.
        const ScreenOpeners openers{[&] { return open("gtk", c.gtkOpens); },
                                    [&](std::string* error) {
                                        if (c.terminalFailure) *error = c.terminalFailure;
                                        return open("terminal", c.terminalFailure == nullptr);
                                    }};
        std::string error;
        const auto chosen = ChooseScreenBackend(c.situation, openers, &error);
        EXPECT_EQ(tried, c.tried);
        if (c.chosen == nullptr) {
            EXPECT_EQ(chosen, nullptr);
            EXPECT_TRUE(error.starts_with(c.errorStart)) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        } else {
            ASSERT_NE(chosen, nullptr) << error;
            // A backend that did not come from these openers would look up an empty name here and
            // fail the comparison.
            EXPECT_EQ(names[chosen.get()], c.chosen);
        }
    }
}

}  // namespace

}  // namespace tovrel
