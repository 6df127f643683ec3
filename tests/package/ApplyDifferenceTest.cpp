#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagObject.h"
#include "package/MakeSabunData.h"
#include "platform/MemoryResourceProvider.h"
#include "support/ByteVectorBuilder.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"

namespace {

constexpr uint16_t kPatchId = 301;

std::vector<uint8_t> Letters(std::string_view text) {
    return {text.begin(), text.end()};
}

// An installed font with one table, "TEST", holding `bytes`, read into a table object.
struct InstalledTable {
    explicit InstalledTable(std::vector<uint8_t> bytes)
        : image(CFontImageBuilder().AddTable("GSUB", std::move(bytes)).Build()) {
        EXPECT_EQ(table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(0), image), 1);
    }
    std::vector<uint8_t> image;
    CTagObject table;
};

// Loads `patch` and answers its record for directory index 0.
struct LoadedPatch {
    explicit LoadedPatch(std::vector<uint8_t> patch) : data(resources) {
        resources.Add(std::string(kPatchResourceType), kPatchId, std::move(patch));
        EXPECT_EQ(data.LoadPatch(kPatchId), 1);
    }
    const CSabunTagObject& Record(int index = 0) const {
        const CSabunTagObject* record = data.FindRecordByDirIndex(index);
        EXPECT_NE(record, nullptr);
        return *record;
    }
    CMemoryResourceProvider resources;
    CMakeSabunData data;
};

std::vector<uint8_t> Revised(const CTagObject& table) {
    return {table.newData.begin(), table.newData.begin() + table.newLength};
}

TEST(ApplyDifferenceTest, WorkedExampleTurnsLettersIntoRevisedTable) {
    InstalledTable installed(Letters("ABCDEFGH"));
    const std::vector<uint8_t> block = CByteVectorBuilder()
                                           .I32(2)           // copyCount
                                           .U32s({0, 2, 0})  // copy "AB" to 0
                                           .U32s({4, 4, 4})  // copy "EFGH" to 4
                                           .I32(2)           // insertCount
                                           .U32s({2, 2})     // insert 2 bytes at 2:
                                           .Text("xy")       //   "xy"
                                           .U32s({8, 1})     // insert 1 byte at 8:
                                           .Text("z")        //   "z"
                                           .Build();
    CPatchBuilder builder;
    builder.AddChanged("GSUB", 9, {{0, 2, 0}, {4, 4, 4}}, {{2, Letters("xy")}, {8, Letters("z")}});
    ASSERT_EQ(DifferenceBlock(builder.Tables()[0]), block);
    LoadedPatch patch(builder.Build());

    ASSERT_EQ(installed.table.ApplyDifference(patch.Record()), 1);
    const CTagObject& table = installed.table;
    EXPECT_EQ(Revised(table), Letters("ABxyEFGHz"));
    EXPECT_EQ(table.newLength, 9u);
    EXPECT_EQ(table.paddedLength, 12u);
    ASSERT_EQ(table.newData.size(), 13u);
    EXPECT_EQ(std::vector<uint8_t>(table.newData.begin() + 9, table.newData.end()),
              std::vector<uint8_t>(4, 0));
    EXPECT_EQ(table.newOffset, builder.Tables()[0].newOffset);
    EXPECT_EQ(table.newTag, table.tag);
    EXPECT_EQ(table.newCheckSum, WordSum(table.newData, 0, 12));
    EXPECT_EQ(table.dirIndex, 0);
}

}  // namespace
