/*
 * Checks how message texts are built: a resource string is looked up by its ID, its conversions
 * are filled with the arguments, and the result replaces whatever the target string held.
 */
#include <gtest/gtest.h>

#include "resources/ResourceIds.h"
#include "ui/FormatMessageText.h"

namespace tovrel {

namespace {

TEST(FormatMessageTextTest, StringsFormattedWithTheirArguments) {
    std::string text = "old";
    // The path holds a "%s" of its own, which must come out as it is: inserted arguments are not
    // formatted again.
    FormatMessageText(&text, IDS_FONT_UNREADABLE, "/fonts/A%sB.otf");
    EXPECT_EQ(text, "改訂元ファイル(/fonts/A%sB.otf)の読み込みに失敗しました。");
    FormatMessageText(&text, IDS_REVISION_STOPPED);
    EXPECT_EQ(text, "フォントの改訂を中止しました。");
    const std::string longPath(5000, 'x');
    FormatMessageText(&text, IDS_NEW_FONT_NOT_WRITTEN, longPath);
    EXPECT_EQ(text, "新しいフォントファイル(" + longPath + ")の作成に失敗しました。");
}

TEST(FormatMessageTextTest, MissingStringGivesAnEmptyText) {
    std::string text = "old";
    FormatMessageText(&text, 103, "argument");
    EXPECT_EQ(text, "");
    EXPECT_EQ(LoadResourceString(9999), "");
}

TEST(FormatMessageTextTest, Conversions) {
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        const char* expected;
    };
    // A conversion without an argument gives nothing, while the unknown "%x" and a lone "%" at the
    // end stay as written.
    const Case cases[] = {
        {"%d%%", {"37"}, "37%"}, {"(%s)", {}, "()"},           {"%s and %s", {"a"}, "a and "},
        {"%x %", {"a"}, "%x %"}, {"%s", {"%s%d%%"}, "%s%d%%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatText(c.format, c.arguments), c.expected) << c.format;
    }
    EXPECT_EQ(FormatArgument(-5), "-5");
    EXPECT_EQ(FormatArgument(static_cast<const char*>(nullptr)), "");
}

}  // namespace

}  // namespace tovrel
