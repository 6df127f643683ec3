#include "support/FixtureFonts.h"

#include "support/FileHelpers.h"

namespace tovrel {

namespace {

uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes.at(at)} << 24 | uint32_t{bytes.at(at + 1)} << 16 |
           uint32_t{bytes.at(at + 2)} << 8 | uint32_t{bytes.at(at + 3)};
}

}  // namespace

std::string FixtureFontPath(std::string_view release, std::string_view name) {
    return std::string(TOVREL_FIXTURES_DIR) + "/fonts/" + std::string(release) + "/" +
           std::string(name) + std::string(kFixtureFontExtension);
}

std::vector<uint8_t> ReadFixtureFont(std::string_view release, std::string_view name) {
    return ReadTestFile(FixtureFontPath(release, name));
}

std::vector<FixtureTableRecord> FixtureTableRecords(const std::vector<uint8_t>& image) {
    const size_t count = size_t{image.at(4)} << 8 | image.at(5);
    std::vector<FixtureTableRecord> records;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 12 + 16 * i;
        records.push_back({std::string(image.begin() + static_cast<ptrdiff_t>(at),
                                       image.begin() + static_cast<ptrdiff_t>(at + 4)),
                           ReadU32(image, at + 4), ReadU32(image, at + 8), ReadU32(image, at + 12),
                           at});
    }
    return records;
}

std::optional<FixtureTableRecord> FindFixtureTable(const std::vector<uint8_t>& image,
                                                   std::string_view tag) {
    for (const FixtureTableRecord& record : FixtureTableRecords(image)) {
        if (record.tag == tag) return record;
    }
    return std::nullopt;
}

std::vector<uint8_t> FixtureTableBytes(const std::vector<uint8_t>& image, std::string_view tag) {
    const auto record = FindFixtureTable(image, tag);
    if (!record) return {};
    const auto start = image.begin() + static_cast<ptrdiff_t>(record->offset);
    return std::vector<uint8_t>(start, start + static_cast<ptrdiff_t>(record->length));
}

}  // namespace tovrel
