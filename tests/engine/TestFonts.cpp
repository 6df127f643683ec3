/*
 * Takes fonts apart into directory entries, table bytes and name strings, and assembles patches
 * from such parts. The big-endian readers and writers serve both directions: MakeTestPatch walks
 * the new font's directory, compares its tables with the old font's and collects records, and
 * TestPatch::Bytes lays those records out as the patch file. Offsets found in a font are used as
 * they stand, so the font must be well formed. A table or name record that is not found marks the
 * test as failed and yields an empty value, and the caller runs on.
 */
#include "TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"

namespace tovrel {

std::string FixtureFontPath(const std::string& release, const std::string& name) {
    // The explicit string_view arguments select the other overload; passing the strings as they
    // are would call this function again without end.
    return FixtureFontPath(std::string_view(release), std::string_view(name));
}

std::vector<uint8_t> ReadFixtureFont(const std::string& release, const std::string& name) {
    return ReadFixtureFont(std::string_view(release), std::string_view(name));
}

uint32_t ReadBigEndian32(const std::vector<uint8_t>& bytes, size_t offset) {
    // The high bytes are widened before the shift, since a byte of 0x80 or more shifted by 24
    // would not fit a signed int. Reading past the end throws std::out_of_range through at().
    return uint32_t{bytes.at(offset)} << 24 | uint32_t{bytes.at(offset + 1)} << 16 |
           uint32_t{bytes.at(offset + 2)} << 8 | bytes.at(offset + 3);
}

uint16_t ReadBigEndian16(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) << 8 | bytes.at(offset + 1));
}

void WriteBigEndian32(std::vector<uint8_t>* bytes, size_t offset, uint32_t value) {
    // The shifts run 24, 16, 8, 0, so the highest byte lands first. The four bytes must exist
    // already, as at() does not grow the vector.
    for (int i = 0; i < 4; ++i) bytes->at(offset + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
}

void WriteBigEndian16(std::vector<uint8_t>* bytes, size_t offset, uint16_t value) {
    bytes->at(offset) = static_cast<uint8_t>(value >> 8);
    bytes->at(offset + 1) = static_cast<uint8_t>(value);
}

uint32_t WholeFileSum(const std::vector<uint8_t>& bytes) {
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Bytes past the end count as zeros in the low places: 00 00 00 01 80 gives the words
            // 0x00000001 and 0x80000000, and the sum 0x80000001.
            word = word << 8 | (i + k < bytes.size() ? bytes[i + k] : 0u);
        }
        sum += word;
    }
    return sum;
}

std::vector<TestTableEntry> ReadTestDirectory(const std::vector<uint8_t>& font) {
    std::vector<TestTableEntry> entries;
    const uint16_t numTables = ReadBigEndian16(font, 4);
    for (size_t i = 0; i < numTables; ++i) {
        // The records follow a 12-byte header and take 16 bytes each, so the third starts at 12 +
        // 32 = 44.
        const size_t record = 12 + 16 * i;
        entries.push_back({std::string(font.begin() + record, font.begin() + record + 4),
                           ReadBigEndian32(font, record + 4), ReadBigEndian32(font, record + 8),
                           ReadBigEndian32(font, record + 12)});
    }
    return entries;
}

TestTableEntry FindTestTable(const std::vector<uint8_t>& font, const std::string& tag) {
    for (const TestTableEntry& entry : ReadTestDirectory(font)) {
        if (entry.tag == tag) return entry;
    }
    ADD_FAILURE() << "no table " << tag;
    return {};
}

namespace {

void Append32(std::vector<uint8_t>* bytes, uint32_t value) {
    // The room is made first because WriteBigEndian32 writes only into existing bytes.
    bytes->resize(bytes->size() + 4);
    WriteBigEndian32(bytes, bytes->size() - 4, value);
}

std::vector<uint8_t> TableBytes(const std::vector<uint8_t>& font, const TestTableEntry& entry) {
    return std::vector<uint8_t>(font.begin() + entry.offset,
                                font.begin() + entry.offset + entry.length);
}

}  // namespace

std::vector<uint8_t> TestPatch::Bytes() const {
    std::vector<uint8_t> bytes = {'Q', 'Z', 'T', 'P'};
    std::string name = fontName;
    // Shorter names are padded with zeros and longer ones cut, which keeps the header at 4 + 32 +
    // 4 + 4 + 1 + 8 = 53 bytes.
    name.resize(32, '\0');
    bytes.insert(bytes.end(), name.begin(), name.end());
    Append32(&bytes, baseRevision);
    Append32(&bytes, newFileLength);
    bytes.push_back(static_cast<uint8_t>(records.size()));
    bytes.resize(bytes.size() + 8, 0);  // dateStamp

    // The blocks start behind the last record: with two records the first block lies at 53 + 36 =
    // 89. This holds only while each tag has four characters, which makes a record 18 bytes.
    size_t blockOffset = bytes.size() + 18 * records.size();
    for (const TestPatchRecord& record : records) {
        bytes.insert(bytes.end(), record.tag.begin(), record.tag.end());
        bytes.push_back(record.dirIndex);
        bytes.push_back(record.orderIndex);
        // An empty block does not advance blockOffset, so the offsets stay in step with the second
        // loop, which appends the blocks in the same order.
        Append32(&bytes, record.block.empty() ? 0 : static_cast<uint32_t>(blockOffset));
        Append32(&bytes, record.newLength);
        Append32(&bytes, record.newOffset);
        blockOffset += record.block.size();
    }
    for (const TestPatchRecord& record : records) {
        bytes.insert(bytes.end(), record.block.begin(), record.block.end());
    }
    return bytes;
}

std::vector<uint8_t> WholeTableBlock(const std::vector<uint8_t>& table) {
    std::vector<uint8_t> block;
    Append32(&block, 0);  // no copy chunks
    Append32(&block, 1);  // one insert chunk
    Append32(&block, 0);
    // The literal bytes follow this length, so the block is 16 bytes longer than the table. Even
    // an empty table gives a block that is not empty, and its record is not mistaken for an
    // unchanged one.
    Append32(&block, static_cast<uint32_t>(table.size()));
    block.insert(block.end(), table.begin(), table.end());
    return block;
}

TestPatch MakeTestPatch(const std::vector<uint8_t>& oldFont, const std::vector<uint8_t>& newFont) {
    std::vector<TestTableEntry> newTables = ReadTestDirectory(newFont);
    std::vector<uint32_t> offsets;
    for (const TestTableEntry& entry : newTables) offsets.push_back(entry.offset);
    std::sort(offsets.begin(), offsets.end());

    TestPatch patch;
    // The 32-bit fontRevision stands 4 bytes into the 'head' table.
    patch.baseRevision = ReadBigEndian32(oldFont, FindTestTable(oldFont, "head").offset + 4);
    patch.newFileLength = static_cast<uint32_t>(newFont.size());
    for (size_t i = 0; i < newTables.size(); ++i) {
        const TestTableEntry& entry = newTables[i];
        TestPatchRecord record;
        record.tag = entry.tag;
        record.dirIndex = static_cast<uint8_t>(i);
        // The rank of the table's offset in the file, which may differ from its directory place:
        // offsets 300, 100, 200 give 2, 0, 1.
        record.orderIndex = static_cast<uint8_t>(
            std::find(offsets.begin(), offsets.end(), entry.offset) - offsets.begin());
        record.newLength = entry.length;
        record.newOffset = entry.offset;
        std::vector<uint8_t> newTable = TableBytes(newFont, entry);
        if (newTable != TableBytes(oldFont, FindTestTable(oldFont, entry.tag))) {
            record.block = WholeTableBlock(newTable);
        }
        patch.records.push_back(record);
    }
    // fontName is still empty here; unless the caller sets it, Bytes writes 32 zeros for it.
    return patch;
}

std::string FixtureFullName(const std::string& name) {
    static const std::map<std::string, std::string> names = {
        {"ExampleSans-Regular", "Example Sans Regular"},
        {"ExampleSans-Bold", "Example Sans Bold"},
        {"ExampleSerif-Regular", "Example Serif Regular"},
        {"ExampleSerif-Bold", "Example Serif Bold"}};
    // A name outside the map throws std::out_of_range.
    return names.at(name);
}

std::string TestNameEntry::String(const std::vector<uint8_t>& font) const {
    return std::string(font.begin() + stringStart, font.begin() + stringStart + stringLength);
}

std::vector<TestNameEntry> ReadTestNameRecords(const std::vector<uint8_t>& font) {
    const TestTableEntry name = FindTestTable(font, "name");
    const uint16_t count = ReadBigEndian16(font, name.offset + 2);
    // The storage offset counts from the start of the 'name' table and a string's offset from the
    // storage, so adding both gives the place in the file that String needs.
    const size_t storage = name.offset + ReadBigEndian16(font, name.offset + 4);
    std::vector<TestNameEntry> entries;
    for (size_t k = 0; k < count; ++k) {
        const size_t at = name.offset + 6 + 12 * k;
        entries.push_back({ReadBigEndian16(font, at), ReadBigEndian16(font, at + 2),
                           ReadBigEndian16(font, at + 4), ReadBigEndian16(font, at + 6),
                           storage + ReadBigEndian16(font, at + 10),
                           ReadBigEndian16(font, at + 8)});
    }
    return entries;
}

std::string FindTestNameString(const std::vector<uint8_t>& font, uint16_t platformID,
                               uint16_t encodingID, uint16_t languageID, uint16_t nameID) {
    for (const TestNameEntry& entry : ReadTestNameRecords(font)) {
        if (entry.platformID == platformID && entry.encodingID == encodingID &&
            entry.languageID == languageID && entry.nameID == nameID) {
            return entry.String(font);
        }
    }
    ADD_FAILURE() << "no name record " << platformID << " " << encodingID << " " << languageID
                  << " " << nameID;
    return {};
}

}  // namespace tovrel
