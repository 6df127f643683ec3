/*
 * Drives the patch reader, and the step that applies a patch, with small hand-built byte images.
 * Many tests start from the 140 bytes of TwoTablePatch(), change or cut them, load them through
 * Patch, and compare the fields read or the PatchFault reported. Loading checks the ranges that
 * the patch alone can decide; the source ranges of copies depend on the installed font and are
 * left to ApplyDifference and CanApplyDifference, which the last test runs on each patch that
 * still loads. Offsets in the tests are tied to that one layout, so moving a field means changing
 * them too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagObject.h"
#include "package/ApplyDifference.h"
#include "package/MakeSabunData.h"
#include "package/PackageFormat.h"
#include "platform/MemoryResourceProvider.h"
#include "support/ByteVectorBuilder.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"

namespace tovrel {

namespace {

constexpr uint16_t kPatchId = 301;
using FontNameBuffer = std::array<char, kPatchFontNameSize>;

// A patch of two tables: 'GSUB' unchanged, 'GPOS' rebuilt by the block at 89, the letters
// A to H becoming A, B, x, y, E, F, G, H, z. 140 bytes; the offset of each field is given.
std::vector<uint8_t> TwoTablePatch() {
    // The revised layout is consistent: the offset table and two directory entries take 12 + 2 *
    // 16 = 44 bytes, so 'GSUB' starts at 44 and ends at 52, where 'GPOS' starts; its 9 bytes end
    // at 61, padded to 64, the file length. A diffOffset of 0 marks a table without a difference
    // block.
    return CByteVectorBuilder()
        .Text("QZTP")                    // 0: magic
        .Padded("Example Sans", 32)      // 4: fontName
        .U32(0x00010000)                 // 36: baseRevision
        .U32(64)                         // 40: newFileLength
        .U8(2)                           // 44: tableCount
        .U32s({0x00000000, 0xDA7B0000})  // 45: dateStamp
        .Text("GSUB")                    // 53: record 0: tag
        .U8s({0, 0})                     // 57:   dirIndex, orderIndex
        .U32s({0, 8, 44})                // 59:   diffOffset, newLength, newOffset
        .Text("GPOS")                    // 71: record 1: tag
        .U8s({1, 1})                     // 75:   dirIndex, orderIndex
        .U32s({89, 9, 52})               // 77:   diffOffset, newLength, newOffset
        .I32(2)                          // 89: copyCount
        .U32s({0, 2, 0})                 // 93:   srcOffset, length, dstOffset
        .U32s({4, 4, 4})                 // 105:  srcOffset, length, dstOffset
        .I32(2)                          // 117: insertCount
        .U32s({2, 2})                    // 121:  dstOffset, length
        .Text("xy")                      // 129:  bytes
        .U32s({8, 1})                    // 131:  dstOffset, length
        .Text("z")                       // 139:  bytes
        .Build();                        // 140
}

// A patch with no table records; the revised file is just its offset table.
std::vector<uint8_t> EmptyPatch(uint32_t newFileLength) {
    // The offset table takes 12 bytes, so a newFileLength of 12 fits the layout, while 11 is too
    // short and 16 too long.
    return CByteVectorBuilder()
        .Text("QZTP")           // 0: magic
        .Padded("Example", 32)  // 4: fontName
        .U32(0x00010000)        // 36: baseRevision
        .U32(newFileLength)     // 40: newFileLength
        .U8(0)                  // 44: tableCount
        .Zeros(8)               // 45: dateStamp
        .Build();
}

// Patch bytes and the reader that loads them.
struct Patch {
    explicit Patch(std::vector<uint8_t> patchBytes) : bytes(std::move(patchBytes)) {}
    bool Load() { return data.LoadPatchBytes(bytes) == 1; }
    std::vector<uint8_t> bytes;
    CMakeSabunData data;
};

TEST(MakeSabunDataTest, ReadPatchHeaderTakesNameAndRevision) {
    // baseRevision ends at 36 + 4 = 40, so the first 40 bytes are enough for the header read,
    // although the full patch header is 53 bytes long.
    std::vector<uint8_t> firstForty = TwoTablePatch();
    firstForty.resize(40);
    for (const auto& bytes : {TwoTablePatch(), firstForty}) {
        FontNameBuffer name{};
        uint32_t revision = 0;
        ASSERT_TRUE(CMakeSabunData::ReadPatchHeader(bytes, name, &revision));
        // The whole 32-byte buffer is compared, so the 20 bytes after the 12 characters of the
        // name must be zero.
        EXPECT_EQ(std::string(name.data(), name.size()),
                  std::string("Example Sans") + std::string(20, '\0'));
        EXPECT_EQ(revision, 0x00010000u);
    }
}

TEST(MakeSabunDataTest, ReadPatchHeaderRefusesAndLeavesOutputs) {
    std::vector<uint8_t> wrongMagic = TwoTablePatch();
    wrongMagic[3] = 'Q';
    std::vector<uint8_t> shortOfRevision = TwoTablePatch();
    shortOfRevision.resize(39);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"wrong magic", wrongMagic},
        {"empty", {}},
        {"magic only", {'Q', 'Z', 'T', 'P'}},
        {"revision cut short", shortOfRevision},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontNameBuffer name;
        // Neither '#' nor the 7 below can come from these patches, so a write made before the
        // refusal shows.
        name.fill('#');
        uint32_t revision = 7;
        EXPECT_FALSE(CMakeSabunData::ReadPatchHeader(c.bytes, name, &revision));
        EXPECT_EQ(name[0], '#');
        EXPECT_EQ(revision, 7u);
    }
}

// By resource id, the header and the patch are read from the resource's bytes, which the insert
// chunks borrow without a copy; a missing or empty resource, or a reader without resources,
// finds nothing.
TEST(MakeSabunDataTest, ResourceIdsReadTheResourceBytes) {
    CMemoryResourceProvider resources;
    resources.Add(std::string(kPatchResourceType), kPatchId, TwoTablePatch());
    resources.Add(std::string(kPatchResourceType), kPatchId + 1, {});
    FontNameBuffer name{};
    uint32_t revision = 0;

    CMakeSabunData data(resources);
    EXPECT_EQ(data.ReadPatchHeader(kPatchId, name, &revision), 1);
    EXPECT_EQ(revision, 0x00010000u);
    EXPECT_TRUE(data.records.empty()) << "reading the header loads nothing";
    EXPECT_EQ(data.ReadPatchHeader(kPatchId + 1, name, &revision), 0);
    EXPECT_EQ(data.ReadPatchHeader(kPatchId + 2, name, &revision), 0);
    EXPECT_EQ(data.LoadPatch(kPatchId + 1), 0);
    EXPECT_EQ(data.LoadPatch(kPatchId + 2), 0);
    ASSERT_EQ(data.LoadPatch(kPatchId), 1);
    EXPECT_EQ(data.resourceSize, 140u);
    const std::span<const uint8_t> resource =
        resources.LookupResource(kPatchResourceType, kPatchId).value();
    // Loading by id points resourceBytes at the provider's memory, so the resource must outlive
    // the chunks; LoadPatchBytes fills resourceCopy instead.
    EXPECT_TRUE(data.resourceCopy.empty());
    EXPECT_EQ(data.resourceBytes.data(), resource.data());
    EXPECT_EQ(data.records[1]->insertChunks[0].bytes, resource.data() + 129);

    CMakeSabunData withoutResources;
    EXPECT_EQ(withoutResources.ReadPatchHeader(kPatchId, name, &revision), 0);
    EXPECT_EQ(withoutResources.LoadPatch(kPatchId), 0);
}

TEST(MakeSabunDataTest, LoadPatchReadsHeaderRecordsAndChunks) {
    Patch patch(TwoTablePatch());
    CMakeSabunData& data = patch.data;
    ASSERT_TRUE(patch.Load());
    EXPECT_EQ(data.magic, kPatchMagic);
    EXPECT_EQ(std::string(data.fontName.data()), "Example Sans");
    EXPECT_EQ(data.baseRevision, 0x00010000u);
    EXPECT_EQ(data.newFileLength, 64u);
    EXPECT_EQ(data.tableCount, 2);
    EXPECT_EQ(data.dateStamp, (std::array<uint8_t, 8>{0, 0, 0, 0, 0xDA, 0x7B, 0, 0}));
    EXPECT_EQ(data.resourceSize, 140u);
    // The copy has one byte more than the 140 of the patch, a closing zero that resourceSize does
    // not count.
    ASSERT_EQ(data.resourceCopy.size(), 141u);
    EXPECT_EQ(data.resourceCopy.back(), 0);
    ASSERT_EQ(data.records.size(), 2u);

    const CSabunTagObject& unchanged = *data.records[0];
    EXPECT_STREQ(unchanged.tag.data(), "GSUB");
    EXPECT_EQ(unchanged.hasDifference, 0);
    EXPECT_TRUE(unchanged.copyChunks.empty());
    EXPECT_EQ(unchanged.record.newLength, 8u);
    EXPECT_EQ(unchanged.record.newOffset, 44u);

    const CSabunTagObject& changed = *data.records[1];
    EXPECT_STREQ(changed.tag.data(), "GPOS");
    EXPECT_EQ(changed.record.dirIndex, 1);
    EXPECT_EQ(changed.record.orderIndex, 1);
    EXPECT_EQ(changed.record.diffOffset, 89u);
    EXPECT_EQ(changed.hasDifference, 1);
    ASSERT_EQ(changed.copyChunks.size(), 2u);
    EXPECT_EQ(changed.copyChunks[1].srcOffset, 4u);
    EXPECT_EQ(changed.copyChunks[1].length, 4u);
    EXPECT_EQ(changed.copyChunks[1].dstOffset, 4u);
    ASSERT_EQ(changed.insertChunks.size(), 2u);
    // Insert chunks hold a pointer and a length, not bytes of their own, so they stay valid only
    // while resourceCopy is neither freed nor reallocated.
    const CNewTagObject& insert = changed.insertChunks[0];
    EXPECT_EQ(insert.dstOffset, 2u);
    EXPECT_EQ(std::string(insert.bytes, insert.bytes + insert.length), "xy");
    EXPECT_EQ(insert.bytes, data.resourceCopy.data() + 129) << "borrowed from the copy";
}

TEST(MakeSabunDataTest, FindRecordByDirIndex) {
    CPatchBuilder builder;
    builder.AddUnchanged("GSUB", 8).AddUnchanged("GPOS", 8).AddUnchanged("cmap", 8);
    // The records keep their places while their indexes change: record 0 ('GSUB') gets 2 and
    // record 2 ('cmap') gets 0, so a lookup by position would give the wrong table.
    std::swap(builder.Tables()[0].dirIndex, builder.Tables()[2].dirIndex);
    Patch patch(builder.Build());
    ASSERT_TRUE(patch.Load());
    EXPECT_STREQ(patch.data.FindRecordByDirIndex(0)->tag.data(), "cmap");
    EXPECT_STREQ(patch.data.FindRecordByDirIndex(2)->tag.data(), "GSUB");
    EXPECT_EQ(patch.data.FindRecordByDirIndex(3), nullptr);
    EXPECT_EQ(patch.data.FindRecordByDirIndex(-1), nullptr);

    // Two records with one index (a patch that loads never has them): the first wins.
    patch.data.records[1]->record.dirIndex = 0;
    // Records 1 and 2 both have index 0 now; the search goes in record order and stops at 'GPOS'.
    EXPECT_EQ(patch.data.FindRecordByDirIndex(0), patch.data.records[1].get());
}

TEST(MakeSabunDataTest, PatchWithoutTablesLoads) {
    Patch patch(EmptyPatch(12));
    ASSERT_TRUE(patch.Load());
    EXPECT_TRUE(patch.data.records.empty());
    EXPECT_EQ(patch.data.FindRecordByDirIndex(0), nullptr);
}

// Every field the reader depends on, changed one at a time in TwoTablePatch().
// What the reader answers of the two-table patch with one field changed. Its second record
// (index 1) is the one with a difference block.
const PatchFault kLoads{};
const PatchFault kRecordsCut{PatchFaultKind::RecordsCut};
// The second member is the index of the record at fault; faults of the patch as a whole leave it
// at its default.
const PatchFault kBlockCut{PatchFaultKind::BlockCut, 1};
const PatchFault kChunkOutside{PatchFaultKind::ChunkOutsideTable, 1};
const PatchFault kLengthNotLayout{PatchFaultKind::FileLengthNotLayout};
const PatchFault kIndexWithoutRecord{PatchFaultKind::IndexWithoutRecord};

TEST(MakeSabunDataTest, LoadPatchChecksEveryRange) {
    // Many values sit just past a limit. Six records would end at 53 + 6 * 18 = 161, past 140.
    // Four copies need the bytes up to 89 + 4 + 4 * 12 = 141, one too many. An insert of 2 bytes
    // at 139 also ends at 141. A copy of 4 bytes to offset 6 ends at 10 in a table of 9. A table
    // of 9 bytes at 56 ends at 65 in a file of 64.
    const struct {
        const char* name;
        size_t offset;
        std::vector<uint8_t> oldBytes;
        // In the wrapping case 0xFFFFFFFE + 4 is 2 in 32 bits, which would look inside the table,
        // so the range check must not rely on a 32-bit sum. A copy source goes unchecked at load
        // because its limit is the size of the installed table, which the patch does not hold.
        std::vector<uint8_t> newBytes;
        // With both records at directory index 0, no record has index 1, so a duplicate index is
        // reported as IndexWithoutRecord.
        PatchFault expected;  // the first check that refuses it
    } cases[] = {
        {"record table past the end", 44, {2}, {6}, kRecordsCut},
        {"diffOffset at the end",
         77,
         BigEndianBytes(89, 4),
         BigEndianBytes(140, 4),
         {PatchFaultKind::BlockOffsetPastEnd, 1}},
        {"diffOffset far past the end",
         77,
         BigEndianBytes(89, 4),
         BigEndianBytes(0xFFFFFFFF, 4),
         {PatchFaultKind::BlockOffsetPastEnd, 1}},
        {"copy count beyond the bytes left", 89, BigEndianBytes(2, 4), BigEndianBytes(4, 4),
         kBlockCut},
        {"huge copy count", 89, BigEndianBytes(2, 4), BigEndianBytes(0x7FFFFFFF, 4), kBlockCut},
        {"insert count beyond the bytes left", 117, BigEndianBytes(2, 4), BigEndianBytes(3, 4),
         kBlockCut},
        {"insert bytes past the end", 135, BigEndianBytes(1, 4), BigEndianBytes(2, 4), kBlockCut},
        {"huge insert length", 125, BigEndianBytes(2, 4), BigEndianBytes(0xFFFFFFFF, 4), kBlockCut},
        {"copy destination past the table", 113, BigEndianBytes(4, 4), BigEndianBytes(6, 4),
         kChunkOutside},
        {"copy destination wraps", 113, BigEndianBytes(4, 4), BigEndianBytes(0xFFFFFFFE, 4),
         kChunkOutside},
        {"insert destination past the table", 131, BigEndianBytes(8, 4), BigEndianBytes(9, 4),
         kChunkOutside},
        {"revised table past the file",
         85,
         BigEndianBytes(52, 4),
         BigEndianBytes(56, 4),
         {PatchFaultKind::TableOutsideFile, 1}},
        {"revised file shorter than a table",
         40,
         BigEndianBytes(64, 4),
         BigEndianBytes(60, 4),
         {PatchFaultKind::TableOutsideFile, 1}},
        // A revised file ends where its last table ends, rounded up to 4.
        {"revised file longer than its tables", 40, BigEndianBytes(64, 4), BigEndianBytes(68, 4),
         kLengthNotLayout},
        {"revised file of 1 GiB", 40, BigEndianBytes(64, 4), BigEndianBytes(0x40000040, 4),
         kLengthNotLayout},
        {"revised file not padded", 40, BigEndianBytes(64, 4), BigEndianBytes(61, 4),
         kLengthNotLayout},
        {"directory index without a record", 75, {1}, {0}, kIndexWithoutRecord},
        {"directory index beyond the count", 75, {1}, {5}, kIndexWithoutRecord},
        // Controls: changes the reader accepts.
        {"negative copy count means none", 89, BigEndianBytes(2, 4), BigEndianBytes(0xFFFFFFFF, 4),
         kLoads},
        {"copy source is not checked here", 93, BigEndianBytes(0, 4), BigEndianBytes(0xFFFFFFF0, 4),
         kLoads},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = TwoTablePatch();
        const auto at = bytes.begin() + static_cast<ptrdiff_t>(c.offset);
        // Ties each case to the layout: if TwoTablePatch() shifts, this stops the test instead of
        // letting a case overwrite some other field.
        ASSERT_EQ(std::vector<uint8_t>(at, at + static_cast<ptrdiff_t>(c.oldBytes.size())),
                  c.oldBytes);
        std::copy(c.newBytes.begin(), c.newBytes.end(), at);
        Patch patch(bytes);
        // Filled with a fault that no case expects, so a load that leaves it untouched fails the
        // comparison; a successful load must set it to the default, kLoads.
        PatchFault fault{PatchFaultKind::Empty, 99};
        EXPECT_EQ(patch.data.LoadPatchBytes(patch.bytes, &fault), c.expected == kLoads ? 1 : 0);
        EXPECT_EQ(fault, c.expected);
        if (c.expected != kLoads) {
            // A refused patch leaves the reader empty, so no record can point into bytes that
            // failed a check.
            EXPECT_TRUE(patch.data.records.empty());
            EXPECT_EQ(patch.data.tableCount, 0);
            EXPECT_EQ(patch.data.resourceSize, 0u);
            EXPECT_TRUE(patch.data.resourceCopy.empty());
        }
    }
}

// The revised font is built whole in memory and read back once written: a patch may not declare
// one larger than the largest font file the program reads, however consistent its layout.
TEST(MakeSabunDataTest, RevisedFontLargerThanAnyFontReadIsRefused) {
    const struct {
        const char* name;
        uint64_t fileLength;
        PatchFault expected;
    } cases[] = {
        {"the largest font read", kLargestFontFile, kLoads},
        {"4 bytes more", kLargestFontFile + 4, {PatchFaultKind::FileTooLarge}},
        {"close to 4 GiB", 0xFFFFFFFC, {PatchFaultKind::FileTooLarge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = TwoTablePatch();
        // 'GPOS', the last table, at 52 grows to the end of the file.
        const std::vector<uint8_t> tableLength = BigEndianBytes(c.fileLength - 52, 4);
        // Offset 81 is the newLength of 'GPOS' and 40 is newFileLength. A length of fileLength -
        // 52 makes the last table end exactly at the end of the file, so the layout check has
        // nothing to refuse and the size limit alone decides. The chunks still cover just the
        // first 9 bytes; the reader does not ask them to fill the table.
        const std::vector<uint8_t> fileLength = BigEndianBytes(c.fileLength, 4);
        std::copy(tableLength.begin(), tableLength.end(), bytes.begin() + 81);
        std::copy(fileLength.begin(), fileLength.end(), bytes.begin() + 40);
        Patch patch(bytes);
        PatchFault fault{PatchFaultKind::Empty, 99};
        EXPECT_EQ(patch.data.LoadPatchBytes(patch.bytes, &fault), c.expected == kLoads ? 1 : 0);
        EXPECT_EQ(fault, c.expected);
    }
}

TEST(MakeSabunDataTest, LoadPatchRefusesTruncatedResources) {
    const struct {
        const char* name;
        // Apart from 0, each size is one byte short of a boundary: the header ends at 53, the
        // record table at 89 and the difference block at 140.
        size_t size;
        PatchFault expected;
    } cases[] = {
        {"empty", 0, {PatchFaultKind::Empty}},
        {"header cut short", 52, {PatchFaultKind::HeaderCut}},
        {"record table cut short", 88, kRecordsCut},
        {"difference block cut short", 139, kBlockCut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = TwoTablePatch();
        bytes.resize(c.size);
        Patch patch(bytes);
        // Starts out equal to kLoads, so a refusal that reports nothing fails the comparison.
        PatchFault fault;
        EXPECT_FALSE(patch.data.LoadPatchBytes(patch.bytes, &fault));
        EXPECT_EQ(fault, c.expected);
    }
}

TEST(MakeSabunDataTest, RevisedFileMustHoldItsDirectory) {
    Patch fits(EmptyPatch(12));
    EXPECT_TRUE(fits.Load());
    Patch tooShort(EmptyPatch(11));
    EXPECT_FALSE(tooShort.Load());
    Patch tooLong(EmptyPatch(16));
    EXPECT_FALSE(tooLong.Load());
}

// Whatever byte of the patch is corrupted, a patch that loads describes only ranges inside
// its buffers, and applying it to an installed font either fits or is refused.
TEST(MakeSabunDataTest, CorruptingAnyByteNeverEscapesBuffers) {
    const std::vector<uint8_t> image =
        CFontImageBuilder()
            .AddTable("GSUB", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'})
            .AddTable("GPOS", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'})
            .Build();
    const std::vector<uint8_t> original = TwoTablePatch();
    for (size_t at = 0; at < original.size(); ++at) {
        // That makes 140 * 5 = 700 patches. The values include zero, the largest byte and both
        // sides of the sign bit, so a change to the first byte of a count or offset can make it
        // negative or huge.
        for (const uint8_t value : std::initializer_list<uint8_t>{0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::vector<uint8_t> bytes = original;
            bytes[at] = value;
            Patch patch(bytes);
            if (!patch.Load()) continue;
            SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int{value});
            for (const auto& record : patch.data.records) {
                for (const COldTagObject& chunk : record->copyChunks) {
                    EXPECT_TRUE(
                        IsRangeInside(chunk.dstOffset, chunk.length, record->record.newLength));
                }
                for (const CNewTagObject& chunk : record->insertChunks) {
                    EXPECT_TRUE(
                        IsRangeInside(chunk.dstOffset, chunk.length, record->record.newLength));
                    // If the pointer lay before the copy, the cast would turn the negative
                    // distance into a huge offset and the check would fail.
                    EXPECT_TRUE(IsRangeInside(
                        static_cast<size_t>(chunk.bytes - patch.data.resourceCopy.data()),
                        chunk.length, patch.data.resourceSize));
                }
                CTagObject table;
                // The image has two tables, so the index modulo 2 names one of its directory
                // records. Either will do, as both tables hold the same 8 bytes.
                ASSERT_EQ(
                    table.SetDirectoryEntry(
                        kKindTable, DirectoryRecordOffset(record->record.dirIndex % 2), image),
                    1);
                // Both must give the same answer. With byte 93 set to 0xFF the patch loads, but
                // its first copy starts at 0xFF000000 in a table of 8 bytes, so the difference
                // does not fit.
                EXPECT_EQ(ApplyDifference(table, *record), CanApplyDifference(table, *record));
            }
        }
    }
}

}  // namespace

}  // namespace tovrel
