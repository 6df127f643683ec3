#include "support/FixtureFonts.h"

#include <map>

#include "support/ByteVectorBuilder.h"
#include "support/FileHelpers.h"

namespace tovrel {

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
                           ReadBigEndian32(image, at + 4), ReadBigEndian32(image, at + 8),
                           ReadBigEndian32(image, at + 12), at});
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

std::string FixtureFullName(std::string_view name) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"ExampleSans-Regular", "Example Sans Regular"},
        {"ExampleSans-Bold", "Example Sans Bold"},
        {"ExampleSerif-Regular", "Example Serif Regular"},
        {"ExampleSerif-Bold", "Example Serif Bold"}};
    return names.find(name)->second;
}

std::string FixtureNameRecord::String(const std::vector<uint8_t>& image) const {
    const auto start = image.begin() + static_cast<ptrdiff_t>(stringStart);
    return std::string(start, start + static_cast<ptrdiff_t>(stringLength));
}

std::vector<FixtureNameRecord> FixtureNameRecords(const std::vector<uint8_t>& image) {
    const size_t table = FindFixtureTable(image, "name").value().offset;
    const uint16_t count = ReadBigEndian16(image, table + 2);
    const size_t storage = table + ReadBigEndian16(image, table + 4);
    std::vector<FixtureNameRecord> records;
    for (size_t k = 0; k < count; ++k) {
        const size_t at = table + 6 + 12 * k;
        records.push_back({ReadBigEndian16(image, at), ReadBigEndian16(image, at + 2),
                           ReadBigEndian16(image, at + 4), ReadBigEndian16(image, at + 6), at,
                           storage + ReadBigEndian16(image, at + 10),
                           ReadBigEndian16(image, at + 8)});
    }
    return records;
}

std::optional<std::string> FindFixtureNameString(const std::vector<uint8_t>& image,
                                                 uint16_t platformID, uint16_t encodingID,
                                                 uint16_t languageID, uint16_t nameID) {
    for (const FixtureNameRecord& record : FixtureNameRecords(image)) {
        if (record.platformID == platformID && record.encodingID == encodingID &&
            record.languageID == languageID && record.nameID == nameID) {
            return record.String(image);
        }
    }
    return std::nullopt;
}

}  // namespace tovrel
