// Manifests as makers write them: UTF-8 with or without a byte-order mark, or Shift-JIS, made
// the UTF-8 text the program embeds; anything else refused with its line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TextBytes.h"
#include "package/ManifestText.h"

namespace tovrel {

namespace {

// "[UPDATE_STARTDLG_STRING]\r\nMAIN_TEXTTITLE=表示\r\n" with the title in `title` bytes.
std::string Manifest(const std::string& title) {
    return "[UPDATE_FONT]\r\nMAXNUM=1\r\n[UPDATE_STARTDLG_STRING]\r\nMAIN_TEXTTITLE=" + title +
           "\r\n";
}

const std::string kUtf8Title = "表示\u3000・ｱ";  // a kanji with 0x5C in Shift-JIS, halfwidth kana
const std::string kShiftJisTitle = "\x95\x5C\x8E\xA6\x81\x40\x81\x45\xB1";

TEST(ManifestTextTest, DecodesEachEncodingToTheSameUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* encoding;
    } cases[] = {
        {"UTF-8", Manifest(kUtf8Title), "UTF-8"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + Manifest(kUtf8Title),
         "UTF-8 with byte-order mark"},
        {"Shift-JIS", Manifest(kShiftJisTitle), "Shift-JIS (code page 932)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SManifestText text;
        std::string failure;
        ASSERT_EQ(CManifestText::Decode(Bytes(c.bytes), &text, &failure), 1) << failure;
        EXPECT_EQ(text.utf8, Manifest(kUtf8Title));
        EXPECT_EQ(text.encoding, c.encoding);
    }
}

TEST(ManifestTextTest, RefusesTextsOfNeitherEncodingWithTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* failure;
    } cases[] = {
        // 0x85 0x40 is no Shift-JIS character; 0x82 0xA0 is Shift-JIS but no UTF-8.
        {"Shift-JIS reads further", "[A]\r\nB=\x82\xA0\r\nC=\x85\x40\r\n",
         "line 3: is neither UTF-8 nor Shift-JIS (code page 932)"},
        {"UTF-8 reads further", "A=\u3042\r\nB\r\nC\r\nD=\x80\r\n",
         "line 4: is neither UTF-8 nor Shift-JIS (code page 932)"},
        {"cut inside a character", "A=\xE8\xA1\r\n\r\nB=\x82",
         "line 3: is neither UTF-8 nor Shift-JIS (code page 932)"},
        {"byte-order mark, then Shift-JIS", "\xEF\xBB\xBF[A]\nB=\x95\x5C\n",
         "line 2: is not UTF-8, yet the file begins with the UTF-8 byte-order mark"},
        {"NUL byte", std::string("[A]\nB=1\n\0\n", 11), "line 3: holds a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SManifestText text{"kept", "kept"};
        std::string failure;
        EXPECT_EQ(CManifestText::Decode(Bytes(c.bytes), &text, &failure), 0);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(text.utf8, "kept");
    }
}

}  // namespace

}  // namespace tovrel
