/*
 * Checks how a 'name' table is read and how two questions are answered from it: the string of the
 * fifth record, and the Macintosh and Windows strings of nameID 13. SetDirectoryEntry locates the
 * table, LoadName then keeps its records, and the two getters copy strings from those records into
 * buffers of the caller. Built tables cover the selection rules and length limits, and patched
 * ones cover refusal. The last tests read customer fixture fonts, first intact and then with one
 * byte changed at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagNameObject.h"
#include "support/ByteVectorBuilder.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"

namespace tovrel {

namespace {

using NameBuffer = std::array<char, kNameStringBufferSize>;

// The Macintosh Roman English records of nameIDs 0 to 3 that stand before the full name.
std::vector<NameEntry> FirstFourRecords() {
    // There must be exactly four records here, so that an entry appended by With lands at index 4,
    // the one GetFifthRecordString reads.
    return {{1, 0, 0, 0, "(c) Example"},
            {1, 0, 0, 1, "Example Sans"},
            {1, 0, 0, 2, "Regular"},
            {1, 0, 0, 3, "ExampleSans-Regular;1.000"}};
}

// Takes its first list by value, so the caller's list is not changed, and keeps the order, because
// record position matters to the tests.
std::vector<NameEntry> With(std::vector<NameEntry> entries, std::vector<NameEntry> more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

// A font whose only table is the 'name' table `table`, loaded into a name object.
struct LoadedName {
    // The outcome of LoadName is stored and not checked here, since some tests expect it to be 0.
    // The directory entry must be accepted in every case. It is checked with EXPECT_EQ because the
    // ASSERT macros return from the function and cannot be used in a constructor.
    explicit LoadedName(std::vector<uint8_t> table)
        : image(CFontImageBuilder().AddTable("name", std::move(table)).Build()) {
        EXPECT_EQ(name.SetDirectoryEntry(kKindNameTable, DirectoryRecordOffset(0), image), 1);
        loaded = name.LoadName(image);
    }
    explicit LoadedName(const std::vector<NameEntry>& entries)
        : LoadedName(MakeNameTable(entries)) {}

    std::vector<uint8_t> image;
    CTagNameObject name;
    int loaded = 0;
};

// The explicit length keeps zero bytes inside the text, which UTF-16 strings and the terminator
// checks need.
std::string Text(const NameBuffer& buffer, size_t length) {
    return std::string(buffer.data(), length);
}

TEST(TagNameObjectTest, LoadNameKeepsEveryRecordWithItsString) {
    const LoadedName font(With(FirstFourRecords(), {{3, 1, 1033, 13, Utf16BigEndian("AB")}}));
    ASSERT_EQ(font.loaded, 1);
    const CNameTableObject& table = font.name.nameTable;
    EXPECT_EQ(table.count, 5);
    // The strings start right after the 6-byte header and five 12-byte records, at 66.
    EXPECT_EQ(table.stringOffset, 6 + 12 * 5);
    ASSERT_EQ(table.records.size(), 5u);
    const CNameRecordObject& last = table.records[4];
    EXPECT_EQ(last.platformID, 3);
    EXPECT_EQ(last.encodingID, 1);
    EXPECT_EQ(last.languageID, 1033);
    EXPECT_EQ(last.nameID, 13);
    EXPECT_EQ(last.length, 4);
    // "AB" in UTF-16 is the 4 bytes 00 41 00 42, and the kept string is followed by zeros. The
    // expected value needs its length spelled out, because a plain literal would end at its first
    // zero byte.
    EXPECT_EQ(std::string(last.rawString.data(), 6), std::string("\0A\0B\0\0", 6));
}

TEST(TagNameObjectTest, FifthRecordString) {
    // The getter takes the record at index 4 whatever its IDs are, ends the text at the first zero
    // byte and accepts 1 to 254 bytes. A Windows string fails because UTF-16 puts a zero byte
    // before the "E", which leaves an empty text.
    const struct {
        const char* name;
        std::vector<NameEntry> entries;
        int expected;
        std::string string;
    } cases[] = {
        {"Macintosh full name", With(FirstFourRecords(), {{1, 0, 0, 4, "Example Sans"}}), 1,
         "Example Sans"},
        {"position counts, not the IDs",
         With(FirstFourRecords(), {{1, 0, 0, 6, "ExampleSans"}, {1, 0, 0, 4, "Other"}}), 1,
         "ExampleSans"},
        {"cut at its first zero",
         With(FirstFourRecords(), {{1, 0, 0, 4, std::string("Ex\0mple", 7)}}), 1, "Ex"},
        {"254 bytes fit", With(FirstFourRecords(), {{1, 0, 0, 4, std::string(254, 'x')}}), 1,
         std::string(254, 'x')},
        {"255 bytes do not", With(FirstFourRecords(), {{1, 0, 0, 4, std::string(255, 'x')}}), 0,
         ""},
        {"longer than a record keeps",
         With(FirstFourRecords(), {{1, 0, 0, 4, std::string(300, 'x')}}), 0, ""},
        {"Windows record reads empty",
         With(FirstFourRecords(), {{3, 1, 1033, 4, Utf16BigEndian("Example Sans")}}), 0, ""},
        {"empty string", With(FirstFourRecords(), {{1, 0, 0, 4, ""}}), 0, ""},
        {"only four records", FirstFourRecords(), 0, ""},
        {"no records", {}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedName font(c.entries);
        ASSERT_EQ(font.loaded, 1);
        NameBuffer out;
        // A filler that is not zero makes a write visible when the getter should have left the
        // buffer alone.
        out.fill('#');
        ASSERT_EQ(font.name.GetFifthRecordString(out), c.expected);
        if (c.expected == 1) {
            // Compares one character more than the text, so the terminating zero is checked too.
            EXPECT_EQ(Text(out, c.string.size() + 1), c.string + '\0');
        } else {
            EXPECT_EQ(out[0], '#') << "left untouched";
        }
    }
}

TEST(TagNameObjectTest, NameId13Strings) {
    const std::string mac = "Serial 0001";
    const std::string win = Utf16BigEndian("Serial 0001");
    // The result is 1 just when both strings are found, yet a single one is still copied out, as
    // in "only Macintosh". The Windows string must have language 1033, which is US English, and
    // the first such record wins. Strings longer than 255 bytes are cut, counted in bytes for both
    // platforms.
    const struct {
        const char* name;
        std::vector<NameEntry> entries;
        int expected;
        std::string outMac;
        std::string outWin;
    } cases[] = {
        {"both", {{1, 0, 0, 13, mac}, {3, 1, 1033, 13, win}, {3, 1, 1041, 13, "JP"}}, 1, mac, win},
        {"first of two Windows records",
         {{1, 0, 0, 13, mac}, {3, 1, 1033, 13, win}, {3, 1, 1033, 13, "second"}},
         1,
         mac,
         win},
        {"Japanese Windows record is not taken",
         {{1, 0, 0, 13, mac}, {3, 1, 1041, 13, win}},
         0,
         mac,
         ""},
        {"only Macintosh", {{1, 0, 0, 13, mac}}, 0, mac, ""},
        {"only Windows", {{3, 1, 1033, 13, win}}, 0, "", win},
        {"other nameIDs", {{1, 0, 0, 14, mac}, {3, 1, 1033, 12, win}}, 0, "", ""},
        {"no records", {}, 0, "", ""},
        {"long strings cut to 255",
         {{1, 0, 0, 13, std::string(300, 'm')}, {3, 1, 1033, 13, std::string(600, 'w')}},
         1,
         std::string(255, 'm'),
         std::string(255, 'w')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedName font(c.entries);
        ASSERT_EQ(font.loaded, 1);
        // The buffers start zeroed, so a string that is not found reads as empty.
        NameBuffer outMac{}, outWin{};
        EXPECT_EQ(font.name.GetNameId13Strings(outMac, outWin), c.expected);
        EXPECT_EQ(Text(outMac, c.outMac.size()), c.outMac);
        EXPECT_EQ(Text(outWin, c.outWin.size()), c.outWin);
        // True when nothing but zeros follows the expected text, which shows that the string is
        // terminated and no stray bytes come after it.
        const auto zeros = [](const NameBuffer& b, size_t from) {
            return std::all_of(b.begin() + static_cast<ptrdiff_t>(from), b.end(),
                               [](char ch) { return ch == '\0'; });
        };
        EXPECT_TRUE(zeros(outMac, c.outMac.size()));
        EXPECT_TRUE(zeros(outWin, c.outWin.size()));
    }
}

// A name table of two records whose strings lie in a 6-byte storage at 30:
// "Sans" (record 0) and "XY" (record 1).
std::vector<uint8_t> TwoRecordTable() {
    // The table is 30 + 6 = 36 bytes long and "XY" ends on its last byte. One byte more in a
    // length or an offset therefore already leaves the table.
    return CByteVectorBuilder()
        .U16(0)                    // 0: format
        .U16(2)                    // 2: count
        .U16(30)                   // 4: stringOffset
        .U16s({1, 0, 0, 1, 4, 0})  // 6: record 0: IDs, length 4, offset 0
        .U16s({1, 0, 0, 2, 2, 4})  // 18: record 1: IDs, length 2, offset 4
        .Text("SansXY")            // 30: string storage
        .Build();
}

TEST(TagNameObjectTest, MalformedTablesAreRefused) {
    // The unpatched table must load, or the refusals below would prove nothing about the patched
    // fields.
    ASSERT_EQ(LoadedName(TwoRecordTable()).loaded, 1);
    // Each case overwrites one 16-bit field. A count of 4 needs 6 + 4 * 12 = 54 bytes of the 36
    // there are. The next three miss by a single byte: 30 + 4 + 3, 30 + 5 + 2 and 31 + 4 + 2 all
    // give 37.
    const struct {
        const char* name;
        size_t offset;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count beyond the table", 2, BigEndianBytes(4, 2)},
        {"string length past the end", 26, BigEndianBytes(3, 2)},  // record 1: 3 bytes at 4
        {"string offset past the end", 28, BigEndianBytes(5, 2)},  // record 1: 2 bytes at 5
        {"storage past the end", 4, BigEndianBytes(31, 2)},
        {"storage offset far past the end", 4, BigEndianBytes(0xFFFF, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> table = TwoRecordTable();
        std::copy(c.bytes.begin(), c.bytes.end(), table.begin() + static_cast<ptrdiff_t>(c.offset));
        const LoadedName font(table);
        EXPECT_EQ(font.loaded, 0);
        // Refusal must not leave behind records that were read before the bad field was met.
        EXPECT_TRUE(font.name.nameTable.records.empty());
    }
}

TEST(TagNameObjectTest, TableHeaderCutShortIsRefused) {
    // Four bytes hold the format and the count but not stringOffset, so the 6-byte header is
    // incomplete.
    const LoadedName font(CByteVectorBuilder().U16(0).U16(0).Build());
    EXPECT_EQ(font.loaded, 0);
}

TEST(TagNameObjectTest, TableOutsideTheImageIsRefused) {
    LoadedName font(MakeNameTable(FirstFourRecords()));
    // Padding is at most 3 bytes, so removing 4 takes away at least one byte of the table itself.
    const std::span<const uint8_t> cut(font.image.data(), font.image.size() - 4);
    // A fresh object is used because the one in font has already loaded its table.
    CTagNameObject name;
    ASSERT_EQ(name.SetDirectoryEntry(kKindNameTable, DirectoryRecordOffset(0), font.image), 1);
    EXPECT_EQ(name.LoadName(cut), 0);
}

TEST(TagNameObjectTest, CustomerFixtureFontsAnswerBothQuestions) {
    const struct {
        std::string_view name;
        std::string fullName;
        std::string serial;
    } cases[] = {
        {"ExampleSans-Regular", "Example Sans Regular", "418207"},
        {"ExampleSans-Bold", "Example Sans Bold", "418208"},
        {"ExampleSerif-Regular", "Example Serif Regular", "418209"},
        {"ExampleSerif-Bold", "Example Serif Bold", "418210"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> image = ReadFixtureFont("customer", c.name);
        const auto record = FindFixtureTable(image, "name");
        ASSERT_TRUE(record.has_value());
        CTagNameObject name;
        ASSERT_EQ(name.SetDirectoryEntry(kKindNameTable, record->recordOffset, image), 1);
        ASSERT_EQ(name.LoadName(image), 1);
        // The customer fonts have 22 records; the full name must be the fifth of them for the next
        // check to hold.
        EXPECT_EQ(name.nameTable.records.size(), 22u);

        NameBuffer fullName{};
        ASSERT_EQ(name.GetFifthRecordString(fullName), 1);
        EXPECT_STREQ(fullName.data(), c.fullName.c_str());

        const std::string licence =
            "License serial " + c.serial + ". Example Foundry test font; not for redistribution.";
        NameBuffer outMac{}, outWin{};
        ASSERT_EQ(name.GetNameId13Strings(outMac, outWin), 1);
        // The extra character is the terminating zero. On the Windows side each character of this
        // plain text takes two bytes, hence twice the length.
        EXPECT_EQ(Text(outMac, licence.size() + 1), licence + '\0');
        EXPECT_EQ(Text(outWin, 2 * licence.size() + 1), Utf16BigEndian(licence) + '\0');
    }
}

// Whatever byte of a font's directory or 'name' table is corrupted, reading the font never
// leaves its buffers, and a table that is accepted lies inside the image.
TEST(TagNameObjectTest, CorruptingAnyByteNeverEscapesBuffers) {
    const std::vector<uint8_t> original = ReadFixtureFont("customer", "ExampleSans-Regular");
    const auto nameRecord = FindFixtureTable(original, "name");
    ASSERT_TRUE(nameRecord.has_value());
    std::vector<size_t> positions;
    // DirectoryRecordOffset(15) is the end of the fifteenth record, 12 + 15 * 16 = 252, so this
    // covers the header and the whole directory.
    for (size_t at = 0; at < DirectoryRecordOffset(15); ++at) positions.push_back(at);
    for (size_t at = nameRecord->offset; at < nameRecord->offset + nameRecord->length; ++at) {
        positions.push_back(at);
    }
    for (size_t at : positions) {
        // The three values make a field small, set its top bit, or push it to its largest.
        for (const uint8_t value : std::initializer_list<uint8_t>{0x00, 0x80, 0xFF}) {
            std::vector<uint8_t> image = original;
            image[at] = value;
            COpenTypeHeader header;
            if (header.ReadOffsetTable(image) == 0) continue;
            // Each directory entry is treated as a 'name' table whatever its tag, so the loader
            // also meets tables of quite different content.
            for (size_t i = 0; i < header.numTables; ++i) {
                CTagNameObject name;
                if (name.SetDirectoryEntry(kKindNameTable, DirectoryRecordOffset(i), image) == 0) {
                    continue;
                }
                // The sum is made in 64 bits because two 32-bit values could wrap round to a small
                // number and pass.
                EXPECT_LE(uint64_t{name.offset} + name.paddedLength, image.size());
                if (name.LoadName(image) == 0) continue;
                // The answers are not compared, since the corrupted byte decides them. A stray
                // access shows itself here as a crash or through a memory checker.
                NameBuffer fifth{}, outMac{}, outWin{};
                (void)name.GetFifthRecordString(fifth);
                (void)name.GetNameId13Strings(outMac, outWin);
            }
        }
    }
}

}  // namespace

}  // namespace tovrel
