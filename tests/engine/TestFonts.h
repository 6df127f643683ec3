#pragma once
// Fonts and patches for the engine's tests: the fixture fonts, their table directories, and a
// small patch writer that builds patches (good or broken) in the program's patch format.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrel {

// The fixture font `name` ("ExampleSans-Regular", ...) of `release` ("old", "new",
// "customer").
std::string FixtureFontPath(const std::string& release, const std::string& name);
std::vector<uint8_t> ReadFixtureFont(const std::string& release, const std::string& name);

// One table directory record of a font.
struct TestTableEntry {
    std::string tag;
    uint32_t checkSum = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// The table directory of `font` (assumed well formed: fixture fonts only).
std::vector<TestTableEntry> ReadTestDirectory(const std::vector<uint8_t>& font);
// The directory entry of `tag`; fails the test when there is none.
TestTableEntry FindTestTable(const std::vector<uint8_t>& font, const std::string& tag);

uint32_t ReadBigEndian32(const std::vector<uint8_t>& bytes, size_t offset);
uint16_t ReadBigEndian16(const std::vector<uint8_t>& bytes, size_t offset);
void WriteBigEndian32(std::vector<uint8_t>* bytes, size_t offset, uint32_t value);
void WriteBigEndian16(std::vector<uint8_t>* bytes, size_t offset, uint16_t value);

// The wrapping sum of the big-endian words of `bytes`, a short last word padded with zeros.
uint32_t WholeFileSum(const std::vector<uint8_t>& bytes);

// One table record of a patch under construction, with its difference block (empty for an
// unchanged table).
struct TestPatchRecord {
    std::string tag;
    uint8_t dirIndex = 0;
    uint8_t orderIndex = 0;
    uint32_t newLength = 0;
    uint32_t newOffset = 0;
    std::vector<uint8_t> block;  // a whole difference block; empty means diffOffset 0
};

struct TestPatch {
    std::string fontName;
    uint32_t baseRevision = 0;
    uint32_t newFileLength = 0;
    std::vector<TestPatchRecord> records;

    // The patch bytes: header, records, then the blocks in record order.
    std::vector<uint8_t> Bytes() const;
};

// A difference block that inserts all of `table` as one chunk.
std::vector<uint8_t> WholeTableBlock(const std::vector<uint8_t>& table);

// The patch from `oldFont` to `newFont`: unchanged tables as records without a block, every
// other table inserted whole (so it revises any copy of the old release).
TestPatch MakeTestPatch(const std::vector<uint8_t>& oldFont, const std::vector<uint8_t>& newFont);

// The Macintosh full name (fifth name record) the fixture fonts identify themselves by.
std::string FixtureFullName(const std::string& name);

// One record of a font's 'name' table, with the absolute place of its string in the file.
struct TestNameEntry {
    uint16_t platformID = 0, encodingID = 0, languageID = 0, nameID = 0;
    size_t stringStart = 0;
    size_t stringLength = 0;
    std::string String(const std::vector<uint8_t>& font) const;
};

std::vector<TestNameEntry> ReadTestNameRecords(const std::vector<uint8_t>& font);
// The string of the first record with these ids; fails the test when there is none.
std::string FindTestNameString(const std::vector<uint8_t>& font, uint16_t platformID,
                               uint16_t encodingID, uint16_t languageID, uint16_t nameID);

}  // namespace tovrel
