/*
 * Runs the patch maker on pairs of fixture releases and checks its output with the code that reads
 * and applies patches. One test assembles the new release from the patch and either the old
 * release or a customer's copy; another checks the patch's bytes and layout field by field. The
 * rest damage a release in memory, through small edits at computed offsets, to provoke warnings
 * and refusals. MakeOrFail serves the tests in which a patch must come out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagNameObject.h"
#include "fontmodel/TagObject.h"
#include "package/ApplyDifference.h"
#include "package/MakeSabunData.h"
#include "support/FixtureFonts.h"
#include "tests/tools/BlockChecks.h"
#include "tools/patchmaker/difference/PatchMaker.h"

namespace tovrel {

namespace {

using Bytes = std::vector<uint8_t>;

// In the same order as kFixtureFontNames: the layout test uses one index for both arrays.
const char* const kFullNames[] = {"Example Sans Regular", "Example Sans Bold",
                                  "Example Serif Regular", "Example Serif Bold"};

MadePatch MakeOrFail(const Bytes& oldImage, const Bytes& newImage) {
    MadePatch patch;
    MakerMessage refusal;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After a refusal the caller goes on with whatever the patch holds.
    EXPECT_TRUE(MakePatch(oldImage, newImage, &patch, &refusal)) << refusal.text;
    return patch;
}

// Position of table `tag` in the directory of `image`.
size_t DirectoryIndex(const Bytes& image, std::string_view tag) {
    // Turns a byte position back into an index. With OpenType's 12-byte offset table and 16-byte
    // records, a record at byte 60 gives (60 - 12) / 16 = 3.
    return (FindFixtureTable(image, tag).value().recordOffset - kOffsetTableSize) /
           kDirectoryRecordSize;
}

// The result is a view into `image`, so the image must outlive it and must not be resized
// meanwhile.
std::span<const uint8_t> TableBytes(const Bytes& image, std::string_view tag) {
    const FixtureTableRecord record = FindFixtureTable(image, tag).value();
    return std::span<const uint8_t>(image).subspan(record.offset, record.length);
}

// The revised file a revision assembles from `installed` and `patch` before it carries the
// nameID 13 strings over and recomputes the checksums: the installed offset table, each table
// rebuilt by ApplyDifference and placed at its newOffset, its directory record at dirIndex.
// The directory checksums are left zero, since the revision recomputes some of them.
Bytes AssembleRevisedFile(const Bytes& installed, const Bytes& patch) {
    CMakeSabunData data;
    if (!data.LoadPatchBytes(patch)) {
        ADD_FAILURE() << "the patch does not load";
        return {};
    }
    // Bytes that no table or record covers stay zero, so a comparison with the new release also
    // covers the padding between its tables.
    Bytes image(data.newFileLength, 0);
    std::copy_n(installed.begin(), kOffsetTableSize, image.begin());
    CByteWriter writer(image.data(), image.size());
    for (int i = 0; i < data.tableCount; ++i) {
        // The result is dereferenced at once, so every index below tableCount needs a record.
        const CSabunTagObject& record = *data.FindRecordByDirIndex(i);
        CTagObject table;
        // The patch record is found by index but the installed table by tag, since the table must
        // be read where the installed file's own directory puts it.
        EXPECT_EQ(
            table.SetDirectoryEntry(
                kKindTable, DirectoryRecordOffset(DirectoryIndex(installed, record.tag.data())),
                installed),
            1);
        EXPECT_TRUE(ApplyDifference(table, record)) << record.tag.data();
        const size_t at = DirectoryRecordOffset(static_cast<size_t>(table.dirIndex));
        // A directory record holds the tag at 0, the checksum at 4, the offset at 8 and the length
        // at 12. Bytes 4 to 7 are skipped here, which is why WithoutDirectoryCheckSums must clear
        // them in the file compared with. The && chain stops at the first write that fails.
        EXPECT_TRUE(writer.WriteBytesAt(at, table.newTag.data(), 4) &&
                    writer.WriteNumberAt(at + 8, table.newOffset) &&
                    writer.WriteNumberAt(at + 12, table.newLength) &&
                    writer.WriteBytesAt(table.newOffset, table.newData.data(), table.newLength));
    }
    return image;
}

// Takes the image by value, so the caller's release keeps its checksums.
Bytes WithoutDirectoryCheckSums(Bytes image) {
    CByteWriter writer(image.data(), image.size());
    for (const FixtureTableRecord& record : FixtureTableRecords(image)) {
        EXPECT_EQ(writer.WriteNumberAt(record.recordOffset + 4, uint32_t{0}), 1);
    }
    return image;
}

// The old release is tried first as the baseline. If it passes and the customer's copy fails, the
// patch copies bytes that vary from copy to copy.
TEST(PatchMakerTest, PatchesRebuildTheNewReleaseFromTheOldOneAndFromEveryCopy) {
    for (std::string_view name : kFixtureFontNames) {
        SCOPED_TRACE(name);
        const Bytes oldRelease = ReadFixtureFont("old", name);
        const Bytes newRelease = ReadFixtureFont("new", name);
        const Bytes customer = ReadFixtureFont("customer", name);
        const MadePatch patch = MakeOrFail(oldRelease, newRelease);
        EXPECT_TRUE(patch.warnings.empty());
        EXPECT_EQ(AssembleRevisedFile(oldRelease, patch.bytes),
                  WithoutDirectoryCheckSums(newRelease));
        // A copy differs from the release only in bytes the patch never copies, in tables the
        // patch rebuilds ('name' and 'head' change in every fixture): it revises to the very
        // same bytes, and the revision then writes the copy's own nameID 13 strings.
        EXPECT_EQ(AssembleRevisedFile(customer, patch.bytes),
                  WithoutDirectoryCheckSums(newRelease));
    }
}

// The nameID 13 string ranges of a 'name' table and checkSumAdjustment of 'head', found
// with the font model rather than the maker.
std::vector<ByteRange> PerCopyRanges(const Bytes& image, std::string_view tag) {
    // checkSumAdjustment is the four bytes at offset 8 of 'head'. Any other table but 'name' has
    // no such range.
    if (tag == "head") return {{8, 4}};
    if (tag != "name") return {};
    CTagNameObject name;
    EXPECT_EQ(name.SetDirectoryEntry(kKindNameTable,
                                     DirectoryRecordOffset(DirectoryIndex(image, "name")), image),
              1);
    EXPECT_EQ(name.LoadName(image), 1);
    std::vector<ByteRange> ranges;
    for (const CNameRecordObject& record : name.nameTable.records) {
        if (record.nameID == 13) {
            // A record's offset counts from the string storage. Adding stringOffset makes it count
            // from the start of the table, as the source offsets of copy chunks do.
            ranges.push_back({static_cast<uint32_t>(name.nameTable.stringOffset + record.offset),
                              record.length});
        }
    }
    // One each for Macintosh English, Windows English and Windows Japanese. Without this check, an
    // empty list would let the test for frozen bytes pass without testing anything.
    EXPECT_EQ(ranges.size(), 3u);
    return ranges;
}

uint32_t ReadUint32(const Bytes& bytes, size_t offset) {
    uint32_t value = 0;
    CByteReader reader(bytes.data(), bytes.size(), offset);
    EXPECT_EQ(reader.ReadNumber(&value), 1);
    return value;
}

TEST(PatchMakerTest, PatchLayoutFollowsTheNewRelease) {
    for (size_t font = 0; font < std::size(kFixtureFontNames); ++font) {
        SCOPED_TRACE(kFixtureFontNames[font]);
        const Bytes oldRelease = ReadFixtureFont("old", kFixtureFontNames[font]);
        const Bytes newRelease = ReadFixtureFont("new", kFixtureFontNames[font]);
        const Bytes patch = MakeOrFail(oldRelease, newRelease).bytes;

        // Header: the old release's identity, the new release's length and day.
        ASSERT_GE(patch.size(), 53u);
        // The header fields lie back to back: 4 bytes of mark, 32 of name, 4 of revision, 4 of
        // file length, 1 byte at 44 and 8 bytes from 45, which makes 53.
        EXPECT_EQ(std::string(patch.begin(), patch.begin() + 4), "QZTP");
        std::string fontName(kFullNames[font]);
        // The name field has a fixed width: "Example Sans Regular" is 20 characters, followed by
        // 12 zero bytes.
        fontName.resize(32, '\0');
        EXPECT_EQ(std::string(patch.begin() + 4, patch.begin() + 36), fontName);
        EXPECT_EQ(ReadUint32(patch, 36), 0x00010000u);
        EXPECT_EQ(ReadUint32(patch, 40), newRelease.size());
        EXPECT_EQ(patch[44], 15);
        EXPECT_EQ(Bytes(patch.begin() + 45, patch.begin() + 53),
                  (Bytes{0x00, 0x00, 0x00, 0x00, 0xE6, 0x54, 0xF1, 0x00}));

        CMakeSabunData data;
        ASSERT_TRUE(data.LoadPatchBytes(patch));
        // Records in directory order, offsets ranked; blocks back to back, the last ending
        // the patch.
        std::vector<uint32_t> newOffsets;
        // Gathered before the main loop, because the rank of one table depends on the offsets of
        // all the others.
        for (const auto& record : data.records) newOffsets.push_back(record->record.newOffset);
        // The first block follows the header and the 18-byte records: with 10 tables it would
        // start at 53 + 180 = 233.
        uint64_t nextBlock = 53 + 18 * data.records.size();
        for (size_t i = 0; i < data.records.size(); ++i) {
            const CSabunTagObject& record = *data.records[i];
            const std::string tag(record.tag.data());
            SCOPED_TRACE(tag);
            const FixtureTableRecord entry = FindFixtureTable(newRelease, tag).value();
            EXPECT_EQ(record.record.dirIndex, i);
            EXPECT_EQ(DirectoryIndex(newRelease, tag), i);
            // orderIndex is the number of tables that start earlier in the file. Offsets 300, 100
            // and 200 would rank 2, 0 and 1.
            EXPECT_EQ(record.record.orderIndex,
                      std::count_if(newOffsets.begin(), newOffsets.end(),
                                    [&](uint32_t offset) { return offset < entry.offset; }));
            EXPECT_EQ(record.record.newOffset, entry.offset);
            EXPECT_EQ(record.record.newLength, entry.length);
            const auto oldTable = TableBytes(oldRelease, tag);
            const auto newTable = TableBytes(newRelease, tag);
            if (tag == "name") {
                // Carried whole, so that no copy's layout matters.
                EXPECT_TRUE(record.copyChunks.empty());
                EXPECT_EQ(record.insertChunks.size(), 1u);
            } else {
                // A diffOffset of 0 means that the table is unchanged and has no block, so it must
                // be 0 exactly when both tables are equal.
                EXPECT_EQ(record.record.diffOffset == 0, std::ranges::equal(oldTable, newTable));
            }
            if (record.record.diffOffset == 0) continue;
            EXPECT_EQ(record.record.diffOffset, nextBlock);
            // A block takes 8 bytes, plus 12 for each copy chunk and 8 plus its length for each
            // insert chunk. Two copies and one insert of 5 bytes make 8 + 24 + 13 = 45.
            nextBlock += 8 + 12 * record.copyChunks.size();
            for (const CNewTagObject& chunk : record.insertChunks) nextBlock += 8 + chunk.length;
            // The frozen ranges are taken from the old release, since that is the table copy
            // chunks read.
            ExpectChunksWellFormed(record.copyChunks, record.insertChunks, oldTable.size(),
                                   newTable.size(), PerCopyRanges(oldRelease, tag));
        }
        // Also shows that nothing follows the last block.
        EXPECT_EQ(nextBlock, patch.size());
    }
}

TEST(PatchMakerTest, WarnsWhenANewSerialRecordIsShorterThanTheOldOne) {
    // The new Serif releases lengthen their nameID 13 strings; going back shortens them.
    const Bytes longer = ReadFixtureFont("new", "ExampleSerif-Regular");
    const Bytes shorter = ReadFixtureFont("old", "ExampleSerif-Regular");
    EXPECT_TRUE(MakeOrFail(shorter, longer).warnings.empty());
    const MadePatch patch = MakeOrFail(longer, shorter);
    ASSERT_EQ(patch.warnings.size(), 3u);
    EXPECT_EQ(patch.warnings[0].release, ReleaseRole::New);
    // The new length comes first in the text, then the old one: 73 bytes now, 93 before.
    EXPECT_NE(patch.warnings[0].text.find("(1, 0, 0x0, 13) is 73 bytes long, 93"),
              std::string::npos)
        << patch.warnings[0].text;
}

// Byte edits of the fixture releases that a patch cannot join.
struct BrokenPair {
    const char* name;
    ReleaseRole edited;  // the release the edit applies to, and the one the refusal names
    std::function<void(Bytes&)> edit;
    const char* expected;  // part of the refusal's text
};

// ASSERT works here because the function returns void, but it leaves only this function: the test
// that called it goes on.
void PutUint16(Bytes& image, size_t offset, uint16_t value) {
    ASSERT_EQ(CByteWriter(image.data(), image.size()).WriteNumberAt(offset, value), 1);
}

void PutUint32(Bytes& image, size_t offset, uint32_t value) {
    ASSERT_EQ(CByteWriter(image.data(), image.size()).WriteNumberAt(offset, value), 1);
}

void RenameTable(Bytes& image, std::string_view from, std::string_view to) {
    // Only the four tag bytes in the directory change. The table's data, offset and length stay,
    // and the records are not sorted again. `to` must have at least four characters.
    std::copy_n(to.begin(), 4, image.begin() + FindFixtureTable(image, from).value().recordOffset);
}

// Offset of field `field` (0 platformID, 2 encodingID, 4 languageID, 6 nameID, 8 length) of
// name record `index`.
size_t NameRecordField(const Bytes& image, size_t index, size_t field) {
    // Records of 12 bytes follow the 6-byte header of the table: field 8 of record 7 lies at 6 +
    // 84 + 8 = 98 from its start.
    return FindFixtureTable(image, "name").value().offset + 6 + 12 * index + field;
}

// Name record positions in the fixtures: Macintosh (1, 0, 0) nameIDs 0 1 2 3 4 5 6 13 14,
// then Windows English the same, then Windows Japanese 1 2 4 13.
constexpr size_t kFifthRecord = 4;
constexpr size_t kMacSerialRecord = 7;
// Windows English starts at 9, after the nine Macintosh records, so nameID 4 is at 9 + 4 = 13 and
// nameID 13 at 9 + 7 = 16.
constexpr size_t kWinFullNameRecord = 13;
constexpr size_t kWinSerialRecord = 16;
// Windows Japanese starts at 18, and its nameID 13 is the fourth record: 18 + 3 = 21.
constexpr size_t kWinJapaneseSerialRecord = 21;

TEST(PatchMakerTest, WarnsWhenCopiesLoseTheirSerialStrings) {
    const Bytes oldRelease = ReadFixtureFont("old", "ExampleSans-Regular");
    Bytes longSerial = ReadFixtureFont("new", "ExampleSans-Regular");
    // One byte more than the 255 that can be carried.
    PutUint16(longSerial, NameRecordField(longSerial, kMacSerialRecord, 8), 256);
    // Field 10 is the string's offset. At 0 the longer string starts at the beginning of the
    // storage, where it has the most room.
    PutUint16(longSerial, NameRecordField(longSerial, kMacSerialRecord, 10), 0);
    MadePatch patch = MakeOrFail(oldRelease, longSerial);
    ASSERT_EQ(patch.warnings.size(), 1u);
    EXPECT_EQ(patch.warnings[0].release, ReleaseRole::New);
    EXPECT_EQ(patch.warnings[0].text,
              "nameID 13 record (1, 0, 0x0, 13) is 256 bytes long: the program carries at most "
              "255 bytes of each copy's string, the rest is cut");

    Bytes noSerial = ReadFixtureFont("new", "ExampleSans-Regular");
    // All three records must lose nameID 13: the expected single warning is about a release with
    // none left, not about each record.
    for (size_t record : {kMacSerialRecord, kWinSerialRecord, kWinJapaneseSerialRecord}) {
        PutUint16(noSerial, NameRecordField(noSerial, record, 6), 12);
    }
    patch = MakeOrFail(oldRelease, noSerial);
    ASSERT_EQ(patch.warnings.size(), 1u);
    EXPECT_EQ(patch.warnings[0].text,
              "has no nameID 13 records: every copy's own nameID 13 strings will be lost");
}

TEST(PatchMakerTest, RefusesReleasesItCannotJoin) {
    // Each edit is meant to trip one check, and the expected text tells that check from the
    // others. Cutting to 40 bytes leaves the offset table and one whole record, which ends at 28,
    // while the second would end at 44. Halving the file instead leaves tables that point past the
    // end. The last case gives the new release the revision 0x00010000 that the old one has.
    const BrokenPair cases[] = {
        {"TrueType outlines", ReleaseRole::Old, [](Bytes& f) { PutUint32(f, 0, 0x00010000); },
         "not an OpenType font with CFF outlines"},
        {"cut short", ReleaseRole::New, [](Bytes& f) { f.resize(f.size() / 2); },
         "lies outside the file"},
        {"tables not accepted", ReleaseRole::New,
         [](Bytes& f) {
             // Two tables are renamed to show that one refusal names both.
             RenameTable(f, "BASE", "DSIG");
             RenameTable(f, "GPOS", "kern");
         },
         "has tables that the program does not accept: 'DSIG' 'kern'"},
        {"directory past the end", ReleaseRole::Old, [](Bytes& f) { f.resize(40); },
         "its table directory runs past the end of the file"},
        {"bytes after the last table", ReleaseRole::New, [](Bytes& f) { f.insert(f.end(), 8, 0); },
         "has bytes after its last table and its padding: 8 bytes"},
        {"tag twice", ReleaseRole::New, [](Bytes& f) { RenameTable(f, "GPOS", "GSUB"); },
         "has two 'GSUB' tables"},
        {"head too short", ReleaseRole::Old,
         [](Bytes& f) { PutUint32(f, FindFixtureTable(f, "head").value().recordOffset + 12, 20); },
         "'head' table is too short"},
        {"other tables", ReleaseRole::New, [](Bytes& f) { RenameTable(f, "BASE", "EBDT"); },
         "has tables the old release lacks: 'EBDT'"},
        {"other offset table", ReleaseRole::New, [](Bytes& f) { PutUint16(f, 6, 0x0100); },
         "offset table differs"},
        {"empty fifth name", ReleaseRole::Old,
         [](Bytes& f) { PutUint16(f, NameRecordField(f, kFifthRecord, 8), 0); },
         "fifth name record (1, 0, 0x0, 4) has an empty string"},
        {"UTF-16 fifth name", ReleaseRole::Old,
         [](Bytes& f) {
             // The Windows English full name record in the place of the Macintosh one.
             std::copy_n(f.begin() + static_cast<long>(NameRecordField(f, kWinFullNameRecord, 0)),
                         12, f.begin() + static_cast<long>(NameRecordField(f, kFifthRecord, 0)));
         },
         "fifth name record (3, 1, 0x409, 4) holds a UTF-16 string, whose first byte is zero, and "
         "the program identifies installed copies by the bytes of that string up to the first "
         "zero: it would find none; add the Macintosh records (1, 0, 0) of name IDs 0 to 4"},
        {"fifth name too long", ReleaseRole::Old,
         [](Bytes& f) { PutUint16(f, NameRecordField(f, kFifthRecord, 8), 40); },
         "fifth name record is 40 bytes long"},
        {"no Macintosh serial", ReleaseRole::Old,
         [](Bytes& f) { PutUint16(f, NameRecordField(f, kMacSerialRecord, 6), 12); },
         "lacks the Macintosh English nameID 13 record"},
        {"no Windows serial", ReleaseRole::Old,
         [](Bytes& f) { PutUint16(f, NameRecordField(f, kWinSerialRecord, 4), 0x40C); },
         "lacks the Windows English nameID 13 record"},
        {"same revision", ReleaseRole::New,
         [](Bytes& f) { PutUint32(f, FindFixtureTable(f, "head").value().offset + 4, 0x00010000); },
         "revised again"},
    };
    const Bytes oldRelease = ReadFixtureFont("old", "ExampleSans-Regular");
    const Bytes newRelease = ReadFixtureFont("new", "ExampleSans-Regular");
    for (const BrokenPair& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, since the edits change the image in place and one damage
        // must not carry over to the next.
        Bytes oldImage = oldRelease, newImage = newRelease;
        c.edit(c.edited == ReleaseRole::Old ? oldImage : newImage);
        MadePatch patch;
        // Marker bytes: a refused call must leave the caller's patch as it was, which the last
        // check of the loop confirms.
        patch.bytes = {1, 2, 3};
        MakerMessage refusal;
        EXPECT_FALSE(MakePatch(oldImage, newImage, &patch, &refusal));
        EXPECT_EQ(refusal.release, c.edited);
        EXPECT_NE(refusal.text.find(c.expected), std::string::npos) << refusal.text;
        EXPECT_EQ(patch.bytes, (Bytes{1, 2, 3}));
    }
}

}  // namespace

}  // namespace tovrel
