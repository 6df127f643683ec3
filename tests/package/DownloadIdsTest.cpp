/*
 * Checks how the DOWNLOAD_ID resource 3000 is split into names: LF and CR LF both end a line,
 * blanks around a name are dropped and blank lines yield nothing.
 */
#include <gtest/gtest.h>

#include "package/DownloadIds.h"
#include "platform/MemoryResourceProvider.h"

namespace tovrel {

namespace {

TEST(DownloadIdsTest, ReadsOneNamePerLine) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"10234\r\n10235\r\n10236\r\n10237\r\n", {"10234", "10235", "10236", "10237"}},
        {"10234\n\n  10235 \t\n10236", {"10234", "10235", "10236"}},
        {"", {}},
        {"\r\n \r\n", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        CMemoryResourceProvider resources;
        resources.Add("DOWNLOAD_ID", 3000, std::vector<uint8_t>(text.begin(), text.end()));
        EXPECT_EQ(ReadDownloadIds(resources), expected);
    }
    // A provider without the resource gives an empty list, just as empty text does.
    EXPECT_TRUE(ReadDownloadIds(CMemoryResourceProvider()).empty());
}

}  // namespace

}  // namespace tovrel
