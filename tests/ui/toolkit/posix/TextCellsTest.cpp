#include <gtest/gtest.h>

#include <clocale>

#include "ui/toolkit/terminal/TextCells.h"

namespace tovrel {
namespace {

class TextCellsTest : public ::testing::Test {
  protected:
    // Widths are the terminal's rules for UTF-8, which the backend always runs in.
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

    static std::vector<std::u32string> Lines(std::string_view text, int width, bool wrap) {
        std::vector<std::u32string> lines;
        for (const CellLine& line : LayOutText(text, width, wrap)) {
            EXPECT_EQ(line.width, CellWidth(line.text));
            lines.push_back(line.text);
        }
        return lines;
    }
};

TEST_F(TextCellsTest, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("aあ中　"), U"aあ中\u3000");
    EXPECT_EQ(DecodeUtf8("\xff"
                         "a"),
              U"\uFFFDa");
    EXPECT_EQ(DecodeUtf8("\xe3\x81"), U"\uFFFD\uFFFD");            // cut short
    EXPECT_EQ(DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");            // overlong
    EXPECT_EQ(DecodeUtf8("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
}

TEST_F(TextCellsTest, MeasuresJapaneseAsTwoCells) {
    EXPECT_EQ(CellWidth(U"フォント名"), 10);
    EXPECT_EQ(CellWidth(U"中\u3000止"), 6);
    EXPECT_EQ(CellWidth(U"OK 100%"), 7);
    EXPECT_EQ(CellWidth(U"ﾊﾞｰｼﾞｮﾝ"), 7);  // half-width katakana
}

TEST_F(TextCellsTest, BreaksLinesToFitTheControl) {
    // CR LF and LF break lines; Japanese breaks between any two characters.
    EXPECT_EQ(
        Lines("改訂が正常に終了しました。\r\n\r\n再起動", 10, true),
        (std::vector<std::u32string>{U"改訂が正常", U"に終了しま", U"した。", U"", U"再起動"}));
    // Latin breaks after the last space that fits.
    EXPECT_EQ(Lines("Example Sans Regular", 13, true),
              (std::vector<std::u32string>{U"Example Sans", U"Regular"}));
    // A wide character never straddles the edge.
    EXPECT_EQ(Lines("aあいう", 4, true), (std::vector<std::u32string>{U"aあ", U"いう"}));
    // Without wrapping the line is cut.
    EXPECT_EQ(Lines("ルメカフォント製品\nabc", 7, false),
              (std::vector<std::u32string>{U"ルメカ", U"abc"}));
    EXPECT_TRUE(Lines("text", 0, true).empty());
}

}  // namespace
}  // namespace tovrel
