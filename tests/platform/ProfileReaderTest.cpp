/*
 * Each fixture text is written to a file in a scratch folder, a reader is built over its path, and
 * the answers of ReadString and ReadInt are compared with tables of expected values. The string
 * table fixes the parsing rules on which the other tests lean; the rest cover defaults, number
 * parsing, unreadable paths and rereading. ReadString answers a byte count and stores the text
 * through its last argument, and a default is stored with the count 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ProfileReader.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

namespace {

class ProfileReaderTest : public ::testing::Test {
  protected:
    // A reader over a file holding `text`.
    CProfileReader ReaderOver(const std::string& text) {
        // The name is the same on each call, so a second call within one test overwrites the file
        // of the first reader. The loops below finish with one reader before they make the next.
        const std::string path = scratch_.File("profile.ini");
        WriteTestFile(path, std::vector<uint8_t>(text.begin(), text.end()));
        return CProfileReader(path);
    }

    // The framework builds a new fixture object for each test, so no test sees a file left by
    // another.
    CScratchFolder scratch_;
};

struct StringCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    // Counts one byte for a closing NUL, so the value may take bufferSize - 1 bytes: 4 leaves
    // "abc" of "abcdef".
    size_t bufferSize;
    std::string expectedValue;
    // Length in bytes of the stored value, or 0 when the default was stored instead.
    size_t expectedResult;
};

TEST_F(ProfileReaderTest, ReadsStringsWithTheProfileRules) {
    // U+3000 takes three bytes in UTF-8 and is no ASCII blank, so trimming must leave both in
    // place. The expected length is in bytes, not characters.
    const std::string ideographicLine = "\u3000\u3000・Example Sans";
    // In the cut cases "aあい" is 1 + 3 + 3 = 7 bytes. A buffer of 6 has room for 5, which would end
    // inside い, so the cut falls back to 4; a buffer of 5 has room for exactly those 4. The NUL
    // case passes its length of 12, because a string built from the bare literal would end at the
    // NUL.
    const StringCase cases[] = {
        {"plain value", "[S]\r\nK=value\r\n", "S", "K", 255, "value", 5},
        {"section and key ignore case", "[Update_Font]\nmaxNum=4\n", "UPDATE_FONT", "MAXNUM", 255,
         "4", 1},
        {"first of two keys wins", "[S]\nK=one\nK=two\n", "S", "K", 255, "one", 3},
        {"section met twice", "[S]\nA=1\n[T]\nK=t\n[s]\nK=second\n", "S", "K", 255, "second", 6},
        {"key of another section", "[T]\nK=t\n[S]\nA=1\n", "S", "K", 255, "default", 0},
        {"missing section", "[T]\nK=t\n", "S", "K", 255, "default", 0},
        {"key before any section", "K=loose\n[S]\n", "S", "K", 255, "default", 0},
        {"empty value is missing", "[S]\nK=\nK=later\n", "S", "K", 255, "default", 0},
        {"blank value is missing", "[S]\nK=  \t\n", "S", "K", 255, "default", 0},
        {"blanks around name and value", "  [ S ]  \n  K  =  a b  \n", "S", "K", 255, "a b", 3},
        {"ideographic spaces stay", "[S]\nK=" + ideographicLine + "\r\n", "S", "K", 255,
         ideographicLine, ideographicLine.size()},
        {"comment line", "[S]\n;K=hidden\nK=shown\n", "S", "K", 255, "shown", 5},
        {"line without equals sign", "[S]\nK\nK=v\n", "S", "K", 255, "v", 1},
        {"byte order mark", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", 255, "v", 1},
        {"last line without line end", "[S]\r\nK=end", "S", "K", 255, "end", 3},
        {"equals sign inside value", "[S]\nK=a=b\n", "S", "K", 255, "a=b", 3},
        {"cut to buffer size less one", "[S]\nK=abcdef\n", "S", "K", 4, "abc", 3},
        {"cut never splits a character", "[S]\nK=aあい\n", "S", "K", 6, "aあ", 4},
        {"cut exactly after a character", "[S]\nK=aあい\n", "S", "K", 5, "aあ", 4},
        {"buffer of one byte", "[S]\nK=abc\n", "S", "K", 1, "", 0},
        {"value up to a NUL byte", std::string("[S]\nK=ab\0cd\n", 12), "S", "K", 255, "ab", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reader = ReaderOver(c.text);
        // A value from before the call must be replaced even when the answer is empty, as with the
        // buffer of one byte.
        std::string value = "stale";
        EXPECT_EQ(reader.ReadString(c.section, c.key, "default", c.bufferSize, &value),
                  c.expectedResult);
        EXPECT_EQ(value, c.expectedValue);
    }
}

TEST_F(ProfileReaderTest, DefaultIsCutLikeAValue) {
    const auto reader = ReaderOver("[S]\n");
    std::string value;
    // The default is 6 bytes long and the buffer has room for 4, so one whole character of 3 bytes
    // is kept. The result is still 0: it marks a default, not an empty value.
    EXPECT_EQ(reader.ReadString("S", "K", "あい", 5, &value), 0u);
    EXPECT_EQ(value, "あ");
}

TEST_F(ProfileReaderTest, ReadsIntegersLikeAtol) {
    // Numbers beyond 32 bits stop at the nearest limit. Text without leading digits gives 0, while
    // an empty value counts as missing and gives the default -1. A sign must touch its digits, so
    // "- 5" is 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"K=2001", 2001},
        {"K=12abc", 12},
        {"K=abc", 0},
        {"K=-5", -5},
        {"K=+7", 7},
        {"K=0", 0},
        {"K=99999999999", INT32_MAX},
        {"K=-99999999999", INT32_MIN},
        {"K=", -1},
        {"other=3", -1},
        {"K=- 5", 0},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ReaderOver(std::string("[S]\r\n") + line + "\r\n").ReadInt("S", "K", -1),
                  expected);
    }
}

TEST_F(ProfileReaderTest, MissingOrUnreadableFileGivesDefaults) {
    // /proc/self/mem is a regular file whose first read fails with an I/O error.
    for (const std::string& path :
         {scratch_.File("absent.ini"), scratch_.Path(), std::string("/proc/self/mem")}) {
        SCOPED_TRACE(path);
        const CProfileReader reader(path);
        std::string value;
        EXPECT_EQ(reader.ReadString("S", "K", "d", 255, &value), 0u);
        EXPECT_EQ(value, "d");
        EXPECT_EQ(reader.ReadInt("S", "K", -1), -1);
    }
}

TEST_F(ProfileReaderTest, ReadsTheFileAgainOnEveryCall) {
    const auto reader = ReaderOver("[S]\nK=old\n");
    std::string value;
    ASSERT_EQ(reader.ReadString("S", "K", "", 255, &value), 3u);
    // The new text is as long as the old one, so a reader that noticed changes by file size alone
    // would still answer "old".
    WriteTestFile(reader.Path(), {'[', 'S', ']', '\n', 'K', '=', 'n', 'e', 'w', '\n'});
    EXPECT_EQ(reader.ReadString("S", "K", "", 255, &value), 3u);
    EXPECT_EQ(value, "new");
}

}  // namespace

}  // namespace tovrel
