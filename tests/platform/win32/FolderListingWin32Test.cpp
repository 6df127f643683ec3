// How Windows compares file names.

#include <gtest/gtest.h>

#include <string>

#include "platform/FolderListing.h"

namespace tovrel {

namespace {

TEST(FolderListingWin32Test, NamesCompareWhateverTheirCaseAsTheFileSystemDoes) {
    const struct {
        const char* first;
        const char* second;
        bool same;
    } cases[] = {
        {"C:\\Windows\\Fonts\\", "c:\\WINDOWS\\fonts\\", true},
        {"Ärger.otf", "ärger.OTF", true},
        {"ｆｏｎｔ", "ＦＯＮＴ", true},  // full-width letters have a case too
        {"フォント", "フォント", true},
        {"Fonts", "Font", false},
        {"Fonts", "Fonts ", false},
        {"\xff", "\xff", true},  // not UTF-8: only byte for byte
        {"\xff"
         "a",
         "\xff"
         "A",
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.first) + " / " + each.second);
        EXPECT_EQ(IsSameFileName(each.first, each.second), each.same);
        EXPECT_EQ(IsSameFileName(each.second, each.first), each.same);
    }
}

}  // namespace

}  // namespace tovrel
