/*
 * Feeds fixed text to the functions that find fonts on a fontconfig system: the list of font
 * files, the folders named in a configuration, and the user's own folders below a home path. No
 * fontconfig program or real configuration takes part.
 */
#include <gtest/gtest.h>

#include "platform/posix/FontConfigLists.h"

namespace tovrel {
namespace {

using Paths = std::vector<std::string>;

TEST(FontConfigListsTest, FontListKeepsAbsolutePathsByteForByte) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string output;
        Paths files;
    };
    // File names may hold blanks, other scripts and even a carriage return, so lines are not
    // trimmed. The s suffix keeps the zero byte, at which a plain literal would end.
    const Case cases[] = {
        {"plain lines",
         "/usr/share/fonts/a.otf\n/home/u/.fonts/b.otf\n",
         {"/usr/share/fonts/a.otf", "/home/u/.fonts/b.otf"}},
        {"no newline at the end", "/f/a.otf", {"/f/a.otf"}},
        {"empty output", "", {}},
        {"empty and relative lines", "\n\nfonts/a.otf\n~/b.otf\n/f/c.otf\n\n", {"/f/c.otf"}},
        {"spaces and non-ASCII names are kept",
         "/f/My Font .otf\n/f/明朝.otf\n",
         {"/f/My Font .otf", "/f/明朝.otf"}},
        {"a zero byte drops its line", "/f/a\0.otf\n/f/b.otf\n"s, {"/f/b.otf"}},
        {"a carriage return stays part of the name", "/f/a.otf\r\n", {"/f/a.otf\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseFontListOutput(c.output), c.files);
    }
}

TEST(FontConfigListsTest, ConfigurationGivesItsAbsoluteSystemFolders) {
    const char* configuration = R"(<?xml version="1.0"?>
<fontconfig>
	<dir>/usr/share/fonts</dir>
	<dir> /usr/local/share/fonts/ </dir>
	<dir prefix="xdg">fonts</dir>
	<dir prefix="xdg">/opt/user-data</dir>
	<!-- <dir>/commented/out</dir> -->
	<dir>~/.fonts</dir>
	<dir/>
	<dirx>/not/a/dir</dirx>
	<dir salt="x">/opt/fonts</dir>
	<dir>/a&amp;b</dir>
	<cachedir>/var/cache/fontconfig</cachedir>
	<dir>/unclosed
</fontconfig>
)";
    // A prefix drops an entry even if its text is absolute, while other attributes such as salt do
    // no harm. Blanks around a path go and one closing slash is ensured. Entries with an entity or
    // without a closing tag are left out.
    EXPECT_EQ(ParseFontConfigFolders(configuration),
              (Paths{"/usr/share/fonts/", "/usr/local/share/fonts/", "/opt/fonts/"}));
}

TEST(FontConfigListsTest, UserFontFoldersLieBelowAnAbsoluteHome) {
    EXPECT_EQ(UserFontFolders("/home/u"),
              (Paths{"/home/u/.local/share/fonts/", "/home/u/.fonts/"}));
    // A home that already ends in a slash gets no second one.
    EXPECT_EQ(UserFontFolders("/root/"), (Paths{"/root/.local/share/fonts/", "/root/.fonts/"}));
    EXPECT_EQ(UserFontFolders(""), Paths{});
    EXPECT_EQ(UserFontFolders("relative"), Paths{});
}

}  // namespace
}  // namespace tovrel
