// The nameID 13 carry-over into the revised 'name' table and the checksum finalisation, on
// small revised images built here.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionProgress.h"
#include "engine/RevisionResult.h"
#include "fontmodel/ByteOrder.h"
#include "resources/ReportTexts.h"
#include "support/ByteVectorBuilder.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"
#include "support/ProgressRecorder.h"

namespace tovrel {

namespace {

struct TestNameRecord {
    uint16_t platformID, encodingID, languageID, nameID;
    std::string text;
};

// A 'name' table (format 0) with the records' strings stored in record order.
std::vector<uint8_t> NameTable(const std::vector<TestNameRecord>& records) {
    const size_t stringOffset = 6 + 12 * records.size();
    std::vector<uint8_t> table(stringOffset);
    WriteBigEndian16(&table, 2, static_cast<uint16_t>(records.size()));
    WriteBigEndian16(&table, 4, static_cast<uint16_t>(stringOffset));
    for (size_t k = 0; k < records.size(); ++k) {
        const TestNameRecord& r = records[k];
        const size_t at = 6 + 12 * k;
        // The last field counts from the start of the string storage and has to be taken before
        // this record's text is appended: after "Family" the next string gets offset 6.
        const uint16_t fields[] = {r.platformID,
                                   r.encodingID,
                                   r.languageID,
                                   r.nameID,
                                   static_cast<uint16_t>(r.text.size()),
                                   static_cast<uint16_t>(table.size() - stringOffset)};
        for (size_t f = 0; f < 6; ++f) WriteBigEndian16(&table, at + 2 * f, fields[f]);
        table.insert(table.end(), r.text.begin(), r.text.end());
    }
    return table;
}

// A 54-byte 'head' table with a recognisable revision and a nonzero checkSumAdjustment.
std::vector<uint8_t> HeadTable() {
    std::vector<uint8_t> head(54, 0);
    WriteBigEndian32(&head, 0, 0x00010000);
    WriteBigEndian32(&head, 4, 0x00010042);
    // A stale value here makes a checksum taken without first clearing the field come out
    // different.
    WriteBigEndian32(&head, 8, 0xDEADBEEF);
    WriteBigEndian32(&head, 12, 0x5F0F3CF5);
    return head;
}

struct TestTable {
    std::string tag;
    std::vector<uint8_t> bytes;
};

// A revised image: offset table, directory (checksums left as garbage), the tables each at a
// multiple of 4, and `trailing` more bytes at the end.
std::vector<uint8_t> RevisedImage(const std::vector<TestTable>& tables,
                                  const std::vector<uint8_t>& trailing = {}) {
    // The directory is given its full size first, so that the image's end is the offset of the
    // next table: 44 for the first of two.
    std::vector<uint8_t> image(12 + 16 * tables.size());
    WriteBigEndian32(&image, 0, 0x4F54544F);
    WriteBigEndian16(&image, 4, static_cast<uint16_t>(tables.size()));
    for (size_t i = 0; i < tables.size(); ++i) {
        const size_t record = 12 + 16 * i;
        std::memcpy(image.data() + record, tables[i].tag.data(), 4);
        WriteBigEndian32(&image, record + 4, 0x0BADF00D);
        WriteBigEndian32(&image, record + 8, static_cast<uint32_t>(image.size()));
        // The directory keeps the unpadded length; only the data is padded, so a 54-byte table
        // takes 56 bytes.
        WriteBigEndian32(&image, record + 12, static_cast<uint32_t>(tables[i].bytes.size()));
        image.insert(image.end(), tables[i].bytes.begin(), tables[i].bytes.end());
        image.resize((image.size() + 3) & ~size_t{3}, 0);
    }
    image.insert(image.end(), trailing.begin(), trailing.end());
    return image;
}

// A manager holding `image` as its revised image and the given saved strings.
void Prepare(COpenTypeManager* manager, const std::vector<uint8_t>& image,
             const std::string& mac = "", const std::string& win = "") {
    manager->newImage.assign(image.begin(), image.end());
    // The four zero bytes are not counted in newImageLength; with them an image ending in 12 34
    // can still be read by whole words, the last being 0x12340000.
    manager->newImage.resize(image.size() + 4, 0);
    manager->newImageLength = static_cast<uint32_t>(image.size());
    // Bytes after the saved strings must be zero, since a record longer than its string is
    // expected to end in zeros. The strings have to fit the arrays, as memcpy copies without a
    // check.
    manager->macNameId13.fill(0);
    manager->winNameId13.fill(0);
    std::memcpy(manager->macNameId13.data(), mac.data(), mac.size());
    std::memcpy(manager->winNameId13.data(), win.data(), win.size());
}

std::vector<uint8_t> Revised(const COpenTypeManager& manager) {
    return std::vector<uint8_t>(manager.newImage.begin(),
                                manager.newImage.begin() + manager.newImageLength);
}

// Follows the record as a reader of the font would: the length at +8 and the offset at +10,
// counted from the string storage, whose own start is at +4 of the table. A changed length or
// offset would therefore show in the result too.
std::string StringBytes(const std::vector<uint8_t>& image, const FixtureTableRecord& name,
                        size_t record) {
    const size_t at = name.offset + 6 + 12 * record;
    const size_t start =
        name.offset + ReadBigEndian16(image, name.offset + 4) + ReadBigEndian16(image, at + 10);
    return std::string(image.begin() + start,
                       image.begin() + start + ReadBigEndian16(image, at + 8));
}

// The length is given because the text starts with a zero byte, at which a plain C string would
// end; 12 bytes are six UTF-16 characters.
const std::string kWinSerial("\0W\0I\0N\0-\0S\0N", 12);

// The reports name the font by the file name without folder and extension, hence the Example in
// the expected texts.
CRevisionProgress ProgressOf(CProgressRecorder* recorder) {
    return CRevisionProgress("/fonts/Example.otf", ProgramRevisionTexts(),
                             &CProgressRecorder::Callback, recorder, 1, 0);
}

// The table count comes from the image passed in, so a test that damages the count in the image
// also passes the damaged count to the method.
RevisionResult WriteSerials(COpenTypeManager* manager, const std::vector<uint8_t>& image,
                            CProgressRecorder* recorder) {
    return manager->WriteNameId13Strings(ReadBigEndian16(image, 4), ProgressOf(recorder));
}

RevisionResult Finalize(COpenTypeManager* manager, const std::vector<uint8_t>& image,
                        CProgressRecorder* recorder) {
    return manager->FinalizeCheckSums(ReadBigEndian16(image, 4), ProgressOf(recorder));
}

}  // namespace

// The platform decides which saved string a record gets, whatever its language. The record's
// length stays: MACSERIAL has 9 bytes and gets one zero to fill 10, the 12 bytes of the Windows
// string get eight to fill 20, and a record of 6 takes only the first three characters, WIN.
TEST(NameCarryOverTest, EveryNameId13RecordGetsItsPlatformsSavedString) {
    const std::vector<uint8_t> image = RevisedImage(
        {{"head", HeadTable()},
         {"name", NameTable({{1, 0, 0, 1, "Family"},
                             {1, 0, 0, 13, "0123456789"},  // longer than the saved string
                             {3, 1, 0x409, 13, std::string(20, 'x')},
                             {3, 1, 0x411, 13, "yyyyyy"},  // shorter: gets the first bytes
                             {3, 1, 0x409, 1, std::string("\0F", 2)}})}});
    COpenTypeManager manager;
    Prepare(&manager, image, "MACSERIAL", kWinSerial);
    CProgressRecorder recorder;
    ASSERT_EQ(WriteSerials(&manager, image, &recorder), kReviseOk);

    const std::vector<uint8_t> revised = Revised(manager);
    const FixtureTableRecord name = FindFixtureTable(revised, "name").value();
    EXPECT_EQ(StringBytes(revised, name, 0), "Family");
    EXPECT_EQ(StringBytes(revised, name, 1), std::string("MACSERIAL\0", 10));
    EXPECT_EQ(StringBytes(revised, name, 2), kWinSerial + std::string(8, '\0'));
    EXPECT_EQ(StringBytes(revised, name, 3), kWinSerial.substr(0, 6));
    EXPECT_EQ(StringBytes(revised, name, 4), std::string("\0F", 2));
    // This holds only if the checksum is taken after the strings are written.
    EXPECT_EQ(name.checkSum, CalcTableCheckSum(revised.data() + name.offset, name.length));
    EXPECT_EQ(FindFixtureTable(revised, "head").value().checkSum, 0x0BADF00Du);  // not this step's
    EXPECT_EQ(recorder.Percents(), std::vector<int>{65});
    EXPECT_EQ(recorder.reports[0].stepText,
              "Exampleのファイルにシリアルナンバーを書き込んでいます。");
}

// With nothing to write, the checksum is still due, since the directory comes with a garbage
// value. Here 'name' is the first table, in the test above the second, so the search may not count
// on its place.
TEST(NameCarryOverTest, TableWithoutSerialRecordsStillGetsItsChecksum) {
    const std::vector<uint8_t> image =
        RevisedImage({{"name", NameTable({{1, 0, 0, 1, "Family"}})}, {"head", HeadTable()}});
    COpenTypeManager manager;
    Prepare(&manager, image, "MAC", "WIN");
    CProgressRecorder recorder;
    ASSERT_EQ(WriteSerials(&manager, image, &recorder), kReviseOk);
    const std::vector<uint8_t> revised = Revised(manager);
    const FixtureTableRecord name = FindFixtureTable(revised, "name").value();
    EXPECT_EQ(name.checkSum, CalcTableCheckSum(revised.data() + name.offset, name.length));
    EXPECT_EQ(StringBytes(revised, name, 0), "Family");
}

// The report at 65 comes before the first write, so a stop there leaves even the garbage checksum
// in place.
TEST(NameCarryOverTest, StopAtItsReportChangesNothing) {
    const std::vector<uint8_t> image =
        RevisedImage({{"name", NameTable({{1, 0, 0, 13, "serial"}})}});
    COpenTypeManager manager;
    Prepare(&manager, image, "MAC", "WIN");
    CProgressRecorder recorder(65);
    EXPECT_EQ(WriteSerials(&manager, image, &recorder), kReviseStopped);
    EXPECT_EQ(Revised(manager), image);
}

TEST(NameCarryOverTest, RefusesWhatItCannotFindOrWhatLiesOutside) {
    const std::vector<uint8_t> good =
        RevisedImage({{"head", HeadTable()}, {"name", NameTable({{1, 0, 0, 13, "serial"}})}});
    const size_t nameRecord = 12 + 16;
    const size_t nameTable = ReadBigEndian32(good, nameRecord + 8);
    struct Case {
        const char* what;
        size_t offset;  // where the change goes; SIZE_MAX for "numTables = 1"
        std::vector<uint8_t> bytes;
        int expected;
    };
    // The first three rows hide the record, the others break a range. The image has 124 bytes and
    // 'name' 24, of which the header and its one record take 18: an offset of 4096 or a length of
    // 256 leaves the file, nine records would need 114 bytes, storage at 6 would overlap the
    // record, and 40 as a string's offset or length leaves the table.
    const Case cases[] = {
        {"only the head record counted", 4, {0, 1}, kReviseNoNameRecord},
        {"no table counted", 4, {0, 0}, kReviseNoNameRecord},
        {"name tag spelt otherwise", nameRecord, {'N', 'a', 'm', 'e'}, kReviseNoNameRecord},
        {"table past the end", nameRecord + 8, {0, 0, 0x10, 0}, kRevisePatchUnusable},
        {"table longer than the file", nameRecord + 12, {0, 0, 1, 0}, kRevisePatchUnusable},
        {"records past the table", nameTable + 2, {0, 9}, kRevisePatchUnusable},
        {"string storage inside the records", nameTable + 4, {0, 6}, kRevisePatchUnusable},
        {"string past the table", nameTable + 6 + 10, {0, 40}, kRevisePatchUnusable},
        {"string longer than the table", nameTable + 6 + 8, {0, 40}, kRevisePatchUnusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> image = good;
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + c.offset);
        COpenTypeManager manager;
        Prepare(&manager, image, "MAC", "WIN");
        CProgressRecorder recorder;
        EXPECT_EQ(WriteSerials(&manager, image, &recorder), c.expected);
        // All ranges have to be checked before the report and the first write, so a refused image
        // keeps every byte.
        EXPECT_EQ(Revised(manager), image);
        EXPECT_TRUE(recorder.reports.empty());
    }
}

// The adjustment is what is missing from the sum of the big-endian words to 0xB1B0AFBA, modulo
// 2^32, when the field itself counts as zero; a last partial word is filled with zeros. The 'head'
// checksum in the directory is part of that sum, so it has to be written first.
TEST(FinalizeCheckSumsTest, WholeFileSumsToTheMagicAndHeadChecksumIsTakenWithZeroAdjustment) {
    const struct {
        const char* what;
        std::vector<uint8_t> trailing;
    } cases[] = {{"length a multiple of 4", {}},
                 {"two bytes more: the last word is 12340000", {0x12, 0x34}},
                 {"three bytes more", {0xAB, 0xCD, 0xEF}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> image = RevisedImage(
            {{"name", NameTable({{1, 0, 0, 1, "Family"}})}, {"head", HeadTable()}}, c.trailing);
        COpenTypeManager manager;
        Prepare(&manager, image);
        CProgressRecorder recorder;
        ASSERT_EQ(Finalize(&manager, image, &recorder), kReviseOk);

        std::vector<uint8_t> revised = Revised(manager);
        EXPECT_EQ(WordSum(revised, 0, revised.size()), 0xB1B0AFBAu);
        EXPECT_EQ(manager.finishedSum, 0xB1B0AFBAu);
        const FixtureTableRecord head = FindFixtureTable(revised, "head").value();
        std::vector<uint8_t> headBytes(revised.begin() + head.offset,
                                       revised.begin() + head.offset + head.length);
        headBytes.resize((head.length + 3) & ~3u, 0);  // the checksum covers the padding
        WriteBigEndian32(&headBytes, 8, 0);
        EXPECT_EQ(head.checkSum, CalcTableCheckSum(headBytes.data(), head.length));
        EXPECT_EQ(recorder.Percents(), std::vector<int>{75});
        EXPECT_EQ(recorder.reports[0].stepText,
                  "Exampleのファイルにチェックサムを再計算しています。");
    }
}

// A 'head' table that does not start on a word: checkSumAdjustment straddles two words, so the
// whole file no longer sums to the magic, and the sum of the finished image must still be the
// sum of its bytes.
TEST(FinalizeCheckSumsTest, FinishedSumIsTheSumOfTheFinishedImageWhereverHeadLies) {
    // 'head' starts at 28 here and its adjustment at 36. With a shift of 1 the field covers 37 to
    // 40, three bytes in one word and one in the next, so adding its value to the earlier sum
    // would give a wrong finishedSum. Shift 0 is the aligned case for comparison.
    for (const size_t shift : {size_t{0}, size_t{1}, size_t{2}, size_t{3}}) {
        SCOPED_TRACE(shift);
        std::vector<uint8_t> image = RevisedImage({{"head", HeadTable()}});
        const FixtureTableRecord head = FindFixtureTable(image, "head").value();
        image.insert(image.begin() + head.offset, shift, 0);
        image.resize((image.size() + 3) & ~size_t{3}, 0);
        WriteBigEndian32(&image, 12 + 8, static_cast<uint32_t>(head.offset + shift));
        COpenTypeManager manager;
        Prepare(&manager, image);
        CProgressRecorder recorder;
        ASSERT_EQ(Finalize(&manager, image, &recorder), kReviseOk);
        const std::vector<uint8_t> revised = Revised(manager);
        EXPECT_NE(ReadBigEndian32(revised, head.offset + shift + 8), 0xDEADBEEFu);
        EXPECT_EQ(manager.finishedSum, WordSum(revised, 0, revised.size()));
    }
}

// With a 'head', the adjustment is already cleared when the stop at 75 takes effect. Without one,
// the report is still made, and a stop asked there wins over the missing table; stopped or not,
// that image stays as it was.
TEST(FinalizeCheckSumsTest, StopLeavesAdjustmentZeroAndMissingHeadGivesNine) {
    const std::vector<uint8_t> withHead =
        RevisedImage({{"head", HeadTable()}, {"name", NameTable({})}});
    {
        COpenTypeManager manager;
        Prepare(&manager, withHead);
        CProgressRecorder recorder(75);
        EXPECT_EQ(Finalize(&manager, withHead, &recorder), kReviseStopped);
        const std::vector<uint8_t> revised = Revised(manager);
        EXPECT_EQ(ReadBigEndian32(revised, FindFixtureTable(revised, "head").value().offset + 8),
                  0u);
    }
    const std::vector<uint8_t> withoutHead = RevisedImage({{"name", NameTable({})}});
    // No report has the percentage -1, so the first run is not stopped.
    for (int stopAt : {-1, 75}) {
        SCOPED_TRACE(stopAt);
        COpenTypeManager manager;
        Prepare(&manager, withoutHead);
        CProgressRecorder recorder(stopAt);
        EXPECT_EQ(Finalize(&manager, withoutHead, &recorder),
                  stopAt == 75 ? kReviseStopped : kReviseNoHeadRecord);
        EXPECT_EQ(Revised(manager), withoutHead);
        EXPECT_EQ(recorder.Percents(), std::vector<int>{75});
    }
}

// 53 bytes are one too few for a 'head' table. They are padded to 56 in the image, so only the
// length in the directory tells. The checks come before the adjustment is cleared, or the image
// would have lost its 0xDEADBEEF.
TEST(FinalizeCheckSumsTest, HeadTooShortOrOutsideIsRefusedUntouched) {
    std::vector<uint8_t> shortHead = HeadTable();
    shortHead.resize(53);
    const std::vector<uint8_t> images[] = {
        RevisedImage({{"head", shortHead}}),
        [] {
            std::vector<uint8_t> image = RevisedImage({{"head", HeadTable()}});
            WriteBigEndian32(&image, 12 + 8, 0x7FFFFFF0);  // offset past the end
            return image;
        }(),
    };
    for (const std::vector<uint8_t>& image : images) {
        COpenTypeManager manager;
        Prepare(&manager, image);
        CProgressRecorder recorder;
        EXPECT_EQ(Finalize(&manager, image, &recorder), kRevisePatchUnusable);
        EXPECT_EQ(Revised(manager), image);
    }
}

}  // namespace tovrel
