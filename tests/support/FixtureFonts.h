#pragma once
// The committed fixture fonts (tests/fixtures/fonts, see its README) and a plain look-up of
// their tables, on the standard library alone so that it does not depend on the code under
// test.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// The four fixture font names, e.g. "ExampleSans-Regular".
inline constexpr std::string_view kFixtureFontNames[] = {
    "ExampleSans-Regular", "ExampleSans-Bold", "ExampleSerif-Regular", "ExampleSerif-Bold"};

// The fixture fonts are stored as <name>.otf.fixture, a name the program's catalogue never
// matches, so that a run of the program on a machine with a checkout does not revise them; a
// test that copies one into a tree gives it its real name, <name>.otf.
inline constexpr std::string_view kFixtureFontExtension = ".otf.fixture";

// The path of tests/fixtures/fonts/<release>/<name>.otf.fixture; `release` is "old", "new" or
// "customer".
std::string FixtureFontPath(std::string_view release, std::string_view name);

// The bytes of that file. Throws when the file cannot be read.
std::vector<uint8_t> ReadFixtureFont(std::string_view release, std::string_view name);

// One directory record of a font image, as stored.
struct FixtureTableRecord {
    std::string tag;
    uint32_t checkSum;
    uint32_t offset;
    uint32_t length;
    size_t recordOffset;  // where the record stands in the image
};

// Every directory record of `image`, in directory order (the image must be well formed).
std::vector<FixtureTableRecord> FixtureTableRecords(const std::vector<uint8_t>& image);

// The record whose tag is `tag`, or nothing.
std::optional<FixtureTableRecord> FindFixtureTable(const std::vector<uint8_t>& image,
                                                   std::string_view tag);

// The bytes of that table (empty when there is none).
std::vector<uint8_t> FixtureTableBytes(const std::vector<uint8_t>& image, std::string_view tag);

// The full name (fifth name record) the fixture font `name` identifies itself by, e.g.
// "Example Sans Regular".
std::string FixtureFullName(std::string_view name);

// One record of the 'name' table of a font image, with the place of its string in the file.
struct FixtureNameRecord {
    uint16_t platformID = 0, encodingID = 0, languageID = 0, nameID = 0;
    size_t recordOffset = 0;  // where the record stands in the image
    size_t stringStart = 0;   // where its string starts in the image
    size_t stringLength = 0;
    std::string String(const std::vector<uint8_t>& image) const;
};

// Every record of the 'name' table of `image`, in table order (the image must be well formed
// and have a 'name' table).
std::vector<FixtureNameRecord> FixtureNameRecords(const std::vector<uint8_t>& image);

// The string of the first record with these IDs, or nothing.
std::optional<std::string> FindFixtureNameString(const std::vector<uint8_t>& image,
                                                 uint16_t platformID, uint16_t encodingID,
                                                 uint16_t languageID, uint16_t nameID);

// `image` laid out again with every nameID 13 string `delta` bytes longer (padded with 'X', in
// UTF-16 outside the Macintosh platform; `delta` must be even) or, for a negative `delta`,
// shorter: a copy whose own serials have another length than the release's.
std::vector<uint8_t> WithResizedSerials(const std::vector<uint8_t>& image, int delta);

}  // namespace tovrel
