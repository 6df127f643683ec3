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

// The bytes of tests/fixtures/fonts/<release>/<name>.otf; `release` is "old", "new" or
// "customer". Throws when the file cannot be read.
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

}  // namespace tovrel
