/*
 * Checks how a patch record turns an installed table into its revised version. A record either
 * marks the table unchanged or lists copy chunks, which take bytes from the installed table, and
 * insert chunks, which bring their own bytes. ApplyDifference writes the result to newData and
 * sets the new length, offset, checksum and directory index, leaving the installed bytes as they
 * were. A copy that reaches outside the installed table means the font does not fit, and the table
 * object then stays unchanged. The last test makes patches between two fixture releases and
 * compares each revised table with the real one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagObject.h"
#include "package/ApplyDifference.h"
#include "package/MakeSabunData.h"
#include "support/ByteVectorBuilder.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"

namespace tovrel {

namespace {

// Keeps zero bytes in the text when the view is given an explicit length, as some expected results
// are.
std::vector<uint8_t> Letters(std::string_view text) {
    return {text.begin(), text.end()};
}

// An installed font with one table, 'GSUB', holding `bytes`, read into a table object.
struct InstalledTable {
    // The table object points into image, so image is declared first and both are kept together
    // for the whole test.
    explicit InstalledTable(std::vector<uint8_t> bytes)
        : image(CFontImageBuilder().AddTable("GSUB", std::move(bytes)).Build()) {
        EXPECT_EQ(table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(0), image), 1);
    }
    std::vector<uint8_t> image;
    CTagObject table;
};

// A loaded patch, with its records by directory index.
struct LoadedPatch {
    explicit LoadedPatch(const std::vector<uint8_t>& patch) {
        EXPECT_TRUE(data.LoadPatchBytes(patch));
    }
    // A missing record is reported as a test failure, and an empty static record is returned so
    // that the caller does not follow a null pointer.
    const CSabunTagObject& Record(int index = 0) const {
        static const CSabunTagObject kNoRecord;
        const CSabunTagObject* record = data.FindRecordByDirIndex(index);
        if (record == nullptr) ADD_FAILURE() << "no record for index " << index;
        return record != nullptr ? *record : kNoRecord;
    }
    CMakeSabunData data;
};

// Cuts newData at newLength, leaving out the padding and the extra byte behind it.
std::vector<uint8_t> Revised(const CTagObject& table) {
    return {table.newData.begin(), table.newData.begin() + table.newLength};
}

TEST(ApplyDifferenceTest, WorkedExampleTurnsLettersIntoRevisedTable) {
    InstalledTable installed(Letters("ABCDEFGH"));
    // Copies are source offset, length, destination; inserts are destination, length, bytes. The
    // copies give "AB", two zeros, "EFGH" and a zero; "xy" then fills the gap at 2 and "z" the
    // last byte at 8.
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
    // Pins the byte layout that the patch builder writes, so the expected result rests on the
    // block spelled out above.
    ASSERT_EQ(DifferenceBlock(builder.Tables()[0]), block);
    LoadedPatch patch(builder.Build());

    ASSERT_TRUE(ApplyDifference(installed.table, patch.Record()));
    const CTagObject& table = installed.table;
    EXPECT_EQ(Revised(table), Letters("ABxyEFGHz"));
    EXPECT_EQ(table.newLength, 9u);
    EXPECT_EQ(table.paddedLength, 12u);
    // The buffer is the padded length plus one zero byte: 9 is padded to 12, which makes 13.
    ASSERT_EQ(table.newData.size(), 13u);
    EXPECT_EQ(std::vector<uint8_t>(table.newData.begin() + 9, table.newData.end()),
              std::vector<uint8_t>(4, 0));
    EXPECT_EQ(table.newOffset, builder.NewOffsets()[0]);
    EXPECT_EQ(table.newTag, table.tag);
    // The checksum covers the padded 12 bytes, not just the 9 of the table.
    EXPECT_EQ(table.newCheckSum, WordSum(table.newData, 0, 12));
    EXPECT_EQ(table.dirIndex, 0);
}

// The revised table's bytes past newLength, up to the end of newData, are all zero.
bool PaddingIsZero(const CTagObject& table) {
    return std::all_of(table.newData.begin() + table.newLength, table.newData.end(),
                       [](uint8_t b) { return b == 0; });
}

TEST(ApplyDifferenceTest, ChunkLayouts) {
    // The revised table starts as zeros, then copies are applied in order and inserts after them.
    // In "later copy wins", "ABCD" is laid down first and "EF" then overwrites positions 1 and 2,
    // giving "AEFD". An empty chunk may start exactly at the end of either table.
    const struct {
        const char* name;
        uint32_t newLength;
        std::vector<PatchCopyChunk> copies;
        std::vector<PatchInsertChunk> inserts;
        std::string_view expected;
    } cases[] = {
        {"no chunks give zeros", 5, {}, {}, std::string_view("\0\0\0\0\0", 5)},
        {"copy moves bytes", 4, {{4, 4, 0}}, {}, "EFGH"},
        {"longer than the installed table", 12, {{0, 8, 0}, {0, 4, 8}}, {}, "ABCDEFGHABCD"},
        {"shorter than the installed table", 3, {{5, 3, 0}}, {}, "FGH"},
        {"insert overwrites a copy", 8, {{0, 8, 0}}, {{3, Letters("xy")}}, "ABCxyFGH"},
        {"later copy wins", 4, {{0, 4, 0}, {4, 2, 1}}, {}, "AEFD"},
        {"uncovered bytes stay zero",
         6,
         {{0, 2, 0}},
         {{4, Letters("z")}},
         std::string_view("AB\0\0z\0", 6)},
        {"empty chunks at both ends", 2, {{8, 0, 2}}, {{2, {}}, {0, Letters("hi")}}, "hi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledTable installed(Letters("ABCDEFGH"));
        LoadedPatch patch(
            CPatchBuilder().AddChanged("GSUB", c.newLength, c.copies, c.inserts).Build());
        ASSERT_TRUE(ApplyDifference(installed.table, patch.Record()));
        const CTagObject& table = installed.table;
        EXPECT_EQ(Revised(table), Letters(c.expected));
        // Rounds up to a multiple of 4: 5 becomes 8, 3 becomes 4 and 12 stays 12.
        EXPECT_EQ(table.paddedLength, (c.newLength + 3) & ~3u);
        EXPECT_EQ(table.newData.size(), table.paddedLength + 1u);
        EXPECT_TRUE(PaddingIsZero(table));
        EXPECT_EQ(table.newCheckSum, WordSum(table.newData, 0, table.paddedLength));
    }
}

TEST(ApplyDifferenceTest, RevisedLengthFiveIsCheckedOverEightBytes) {
    InstalledTable installed(Letters("ABCDEFGH"));
    LoadedPatch patch(CPatchBuilder().AddChanged("GSUB", 5, {{0, 5, 0}}, {}).Build());
    ASSERT_TRUE(ApplyDifference(installed.table, patch.Record()));
    EXPECT_EQ(installed.table.newLength, 5u);
    EXPECT_EQ(installed.table.paddedLength, 8u);
    // The sum adds big-endian 32-bit words. "ABCD" is the first, and "E" followed by three zero
    // bytes is the second.
    EXPECT_EQ(installed.table.newCheckSum, 0x41424344u + 0x45000000u);
}

TEST(ApplyDifferenceTest, UnchangedRecordCarriesInstalledTable) {
    // The installed table is 5 bytes, followed in the image by 3 bytes of padding.
    InstalledTable installed(Letters("ABCDE"));
    installed.table.dirIndex = 0;
    CPatchBuilder builder;
    builder.AddUnchanged("cmap", 12).AddUnchanged("GSUB", 99);  // the record's length is unused
    // Gives 'GSUB', the second record in the patch, directory index 0. The lookup has to go by
    // that index and not by the record's position.
    std::swap(builder.Tables()[0].dirIndex, builder.Tables()[1].dirIndex);
    LoadedPatch patch(builder.Build());
    const CSabunTagObject& record = patch.Record(0);
    ASSERT_STREQ(record.tag.data(), "GSUB");

    ASSERT_TRUE(ApplyDifference(installed.table, record));
    const CTagObject& table = installed.table;
    EXPECT_EQ(Revised(table), Letters("ABCDE"));
    // The length comes from the installed table and not from the 99 in the record.
    EXPECT_EQ(table.newLength, 5u);
    EXPECT_EQ(table.paddedLength, 8u);
    EXPECT_EQ(table.newData.size(), 9u);
    EXPECT_TRUE(PaddingIsZero(table));
    // The offset does come from the record; entry 1 of the builder's list is the one for 'GSUB'.
    EXPECT_EQ(table.newOffset, builder.NewOffsets()[1]);
    EXPECT_EQ(table.dirIndex, 0);
    EXPECT_EQ(table.newTag, table.tag);
    EXPECT_EQ(table.newCheckSum, table.checkSum) << "same bytes, same sum";
}

TEST(ApplyDifferenceTest, CopySourceOutsideInstalledTableMeansFontDoesNotFit) {
    // The installed table is 5 bytes; its 3 padding bytes are not part of it.
    const struct {
        // A chunk fits when its offset plus length is at most 5, the installed length. {1, 5, 0}
        // would end at 6, and 0xFFFFFFFF + 2 wraps to 1 in 32 bits, so the sum alone must not be
        // relied on.
        const char* name;
        PatchCopyChunk chunk;
        bool fits;
    } cases[] = {
        {"whole table", {0, 5, 0}, true},
        {"empty chunk at the end", {5, 0, 0}, true},
        {"one byte too far", {1, 5, 0}, false},
        {"in the padding", {5, 1, 0}, false},
        {"past the end", {9, 1, 0}, false},
        {"offset + length wraps", {0xFFFFFFFF, 2, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledTable installed(Letters("ABCDE"));
        // The patch record has index 0, so a 3 that is still there after a refusal shows that the
        // object was not touched.
        installed.table.dirIndex = 3;
        LoadedPatch patch(CPatchBuilder().AddChanged("GSUB", 8, {c.chunk}, {}).Build());
        // The check in advance must give the same answer as applying the difference, and it runs
        // first, on the untouched table.
        EXPECT_EQ(CanApplyDifference(installed.table, patch.Record()), c.fits);
        EXPECT_EQ(ApplyDifference(installed.table, patch.Record()), c.fits);
        if (!c.fits) {
            EXPECT_TRUE(installed.table.newData.empty());
            EXPECT_EQ(installed.table.newLength, 0u);
            EXPECT_EQ(installed.table.dirIndex, 3);
        }
    }
}

TEST(ApplyDifferenceTest, ApplyingAgainReplacesRevisedTable) {
    InstalledTable installed(Letters("ABCDEFGH"));
    LoadedPatch longer(CPatchBuilder().AddChanged("GSUB", 9, {{0, 8, 1}}, {}).Build());
    LoadedPatch shorter(CPatchBuilder().AddChanged("GSUB", 2, {{6, 2, 0}}, {}).Build());
    ASSERT_TRUE(ApplyDifference(installed.table, longer.Record()));
    ASSERT_TRUE(ApplyDifference(installed.table, shorter.Record()));
    EXPECT_EQ(Revised(installed.table), Letters("GH"));
    // Two bytes are padded to 4 and one is added. The buffer has shrunk, so nothing of the longer
    // first result is left in it.
    EXPECT_EQ(installed.table.newData.size(), 5u);
    EXPECT_EQ(installed.table.paddedLength, 4u);
    // An unchanged record afterwards works from the installed table again, not the revision.
    LoadedPatch unchanged(CPatchBuilder().AddUnchanged("GSUB", 8).Build());
    ASSERT_TRUE(ApplyDifference(installed.table, unchanged.Record()));
    EXPECT_EQ(Revised(installed.table), Letters("ABCDEFGH"));
}

// A difference that keeps the common head and tail of the two tables and inserts the rest:
// the tail moves when the lengths differ.
void AddHeadTailDifference(CPatchBuilder& builder, const std::string& tag,
                           const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    if (before == after) {
        builder.AddUnchanged(tag, static_cast<uint32_t>(after.size()));
        return;
    }
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0, tail = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    // The tail may use just what the head has left of the shorter table, or the two copies would
    // overlap. From "ABAB" to "ABABAB" the head is 4, so the tail must be 0 and "AB" is inserted
    // at 4.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const auto u32 = [](size_t value) { return static_cast<uint32_t>(value); };
    const std::vector<uint8_t> middle(after.begin() + static_cast<ptrdiff_t>(head),
                                      after.end() - static_cast<ptrdiff_t>(tail));
    // From "abcd" to "abXcd" head and tail are both 2: copy 2 bytes from 0 to 0, copy 2 bytes from
    // 2 to 3, and insert "X" at 2. A head, tail or middle of zero length simply becomes an empty
    // chunk.
    builder.AddChanged(
        tag, u32(after.size()),
        {{0, u32(head), 0}, {u32(before.size() - tail), u32(tail), u32(after.size() - tail)}},
        {{u32(head), middle}});
}

TEST(ApplyDifferenceTest, RevisesEveryTableOfFixtureFont) {
    for (std::string_view name : kFixtureFontNames) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> before = ReadFixtureFont("old", name);
        const std::vector<uint8_t> after = ReadFixtureFont("new", name);
        const std::vector<FixtureTableRecord> records = FixtureTableRecords(after);
        CPatchBuilder builder;
        // Records are added in the directory order of the new font, so Record(i) further down
        // finds the one for records[i].
        for (const FixtureTableRecord& record : records) {
            AddHeadTailDifference(builder, record.tag, FixtureTableBytes(before, record.tag),
                                  FixtureTableBytes(after, record.tag));
            // Replaces the offset in the builder's entry with the table's real place in the new
            // file, which the offset check below compares with.
            builder.Tables().back().newOffset = record.offset;
        }
        builder.NewFileLength(static_cast<uint32_t>(after.size()));
        LoadedPatch patch(builder.Build());

        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(records[i].tag);
            CTagObject table;
            // The record offset comes from the new font but is used on the old one, so the test
            // relies on both directories listing their tables in the same order.
            ASSERT_EQ(table.SetDirectoryEntry(kKindTable, records[i].recordOffset, before), 1);
            ASSERT_TRUE(ApplyDifference(table, patch.Record(static_cast<int>(i))));
            EXPECT_EQ(Revised(table), FixtureTableBytes(after, records[i].tag));
            EXPECT_EQ(table.newOffset, records[i].offset);
            // 'head' is summed with checkSumAdjustment zero in the file's directory.
            if (records[i].tag != "head") {
                EXPECT_EQ(table.newCheckSum, records[i].checkSum);
            }
        }
    }
}

}  // namespace

}  // namespace tovrel
