/*
 * Loads fixture fonts, takes their images apart and builds variants with longer or shorter
 * strings. FixtureTableRecords reads the table directory, and the searches for a table, its bytes
 * and its name records all start from it. Offsets in the records count from the start of the
 * image, so a record is of use only with the image it was read from. WithResizedSerials goes the
 * other way: it walks the directory, replaces the 'name' table and has CFontImageBuilder put the
 * tables together again.
 */
#include "support/FixtureFonts.h"

#include <map>

#include "support/ByteVectorBuilder.h"
#include "support/FileHelpers.h"
#include "support/FontImageBuilder.h"

namespace tovrel {

std::string FixtureFontPath(std::string_view release, std::string_view name) {
    return std::string(TOVREL_FIXTURES_DIR) + "/fonts/" + std::string(release) + "/" +
           std::string(name) + std::string(kFixtureFontExtension);
}

std::vector<uint8_t> ReadFixtureFont(std::string_view release, std::string_view name) {
    return ReadTestFile(FixtureFontPath(release, name));
}

std::vector<FixtureTableRecord> FixtureTableRecords(const std::vector<uint8_t>& image) {
    // The table count is the big-endian number in bytes 4 and 5; 00 0A means ten tables.
    const size_t count = size_t{image.at(4)} << 8 | image.at(5);
    std::vector<FixtureTableRecord> records;
    for (size_t i = 0; i < count; ++i) {
        // The directory follows a 12-byte header in steps of 16 bytes, so record 2 starts at 44.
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
    // An absent table gives the same empty result as a table of length zero; FindFixtureTable
    // tells them apart.
    if (!record) return {};
    // Offset and length are used as the directory gives them, so the table has to lie inside the
    // image.
    const auto start = image.begin() + static_cast<ptrdiff_t>(record->offset);
    return std::vector<uint8_t>(start, start + static_cast<ptrdiff_t>(record->length));
}

std::string FixtureFullName(std::string_view name) {
    // The transparent comparison std::less<> lets find take the string_view without making a
    // string of it.
    static const std::map<std::string, std::string, std::less<>> names = {
        {"ExampleSans-Regular", "Example Sans Regular"},
        {"ExampleSans-Bold", "Example Sans Bold"},
        {"ExampleSerif-Regular", "Example Serif Regular"},
        {"ExampleSerif-Bold", "Example Serif Bold"}};
    // `name` must be one of the four keys, since the result is dereferenced without a check.
    return names.find(name)->second;
}

std::string FixtureNameRecord::String(const std::vector<uint8_t>& image) const {
    const auto start = image.begin() + static_cast<ptrdiff_t>(stringStart);
    return std::string(start, start + static_cast<ptrdiff_t>(stringLength));
}

std::vector<FixtureNameRecord> FixtureNameRecords(const std::vector<uint8_t>& image) {
    // Throws std::bad_optional_access when the image has no 'name' table.
    const size_t table = FindFixtureTable(image, "name").value().offset;
    const uint16_t count = ReadBigEndian16(image, table + 2);
    // Two offsets add up: the table gives its string storage relative to itself, and each record
    // gives its string relative to that storage. With the table at 300, storage offset 30 and
    // string offset 10, the string starts at 340.
    const size_t storage = table + ReadBigEndian16(image, table + 4);
    std::vector<FixtureNameRecord> records;
    for (size_t k = 0; k < count; ++k) {
        const size_t at = table + 6 + 12 * k;
        // The table stores a string's length (at + 8) before its offset (at + 10), while the
        // record here takes the start first, so the last two reads are in reverse order.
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
        // All four ids must match; the first such record in table order wins.
        if (record.platformID == platformID && record.encodingID == encodingID &&
            record.languageID == languageID && record.nameID == nameID) {
            return record.String(image);
        }
    }
    return std::nullopt;
}

}  // namespace tovrel

namespace tovrel {

namespace {

// Does not check the offset: the callers write into the header and records, for which `name` is
// given its full size at the start.
void PutBigEndian16(std::vector<uint8_t>* bytes, size_t offset, uint16_t value) {
    (*bytes)[offset] = static_cast<uint8_t>(value >> 8);
    (*bytes)[offset + 1] = static_cast<uint8_t>(value);
}

// The 'name' table of `image` with every nameID 13 string resized by `delta` bytes, its strings
// stored in record order.
std::vector<uint8_t> ResizedNameTable(const std::vector<uint8_t>& image, int delta) {
    const std::vector<uint8_t> table = FixtureTableBytes(image, "name");
    const std::vector<FixtureNameRecord> records = FixtureNameRecords(image);
    // The strings begin right after the 6-byte header and the 12-byte records: at 30 for two
    // records.
    const size_t stringOffset = 6 + 12 * records.size();
    std::vector<uint8_t> name(stringOffset, 0);
    name[0] = table[0];
    name[1] = table[1];
    PutBigEndian16(&name, 2, static_cast<uint16_t>(records.size()));
    PutBigEndian16(&name, 4, static_cast<uint16_t>(stringOffset));
    for (size_t k = 0; k < records.size(); ++k) {
        const FixtureNameRecord& record = records[k];
        std::string text = record.String(image);
        // Cuts from the end of the string, which must have at least that many bytes or the new
        // size would wrap round.
        if (record.nameID == 13 && delta < 0)
            text.resize(text.size() - static_cast<size_t>(-delta));
        for (int i = 0; record.nameID == 13 && i < delta; ++i) {
            // Platform 1 gets one byte per character, the others a zero and an 'X' for each. A
            // delta of 4 thus adds four characters there but two here, and an odd delta would
            // leave half a character.
            text += record.platformID == 1 || i % 2 == 1 ? 'X' : '\0';
        }
        // Length and offset are taken before the string is appended below, while the end of `name`
        // is still where it will start. Both fields have 16 bits, so all strings together must
        // stay below 64 KB.
        const uint16_t fields[] = {record.platformID,
                                   record.encodingID,
                                   record.languageID,
                                   record.nameID,
                                   static_cast<uint16_t>(text.size()),
                                   static_cast<uint16_t>(name.size() - stringOffset)};
        for (size_t f = 0; f < 6; ++f) PutBigEndian16(&name, 6 + 12 * k + 2 * f, fields[f]);
        // Every record gets its own copy, even where several shared one string in the source, so
        // the table can change size with a delta of 0 too.
        name.insert(name.end(), text.begin(), text.end());
    }
    return name;
}

}  // namespace

std::vector<uint8_t> WithResizedSerials(const std::vector<uint8_t>& image, int delta) {
    CFontImageBuilder builder;
    // Keeps the directory's order when handing over the tables; all but 'name' pass with their
    // bytes unchanged.
    for (const FixtureTableRecord& entry : FixtureTableRecords(image)) {
        builder.AddTable(entry.tag, entry.tag == "name" ? ResizedNameTable(image, delta)
                                                        : FixtureTableBytes(image, entry.tag));
    }
    return builder.Build();
}

}  // namespace tovrel
