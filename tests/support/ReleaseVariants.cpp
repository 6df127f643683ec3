/*
 * Derives test fonts from one fixture image, either by laying out its tables again with one more
 * or by changing a single byte in place. OldReleaseVariants reads the customer copy once, starts
 * each entry from it and pairs the result with the differences a test expects.
 */
#include "support/ReleaseVariants.h"

#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"

namespace tovrel {

namespace {

// `image` laid out again with its 'name' table's nameID 13 records left out and the table
// `extraTag` of `extra` added after its own.
std::vector<uint8_t> WithExtraTable(const std::vector<uint8_t>& image, std::string_view extraTag,
                                    std::vector<uint8_t> extra, bool keepSerials) {
    std::vector<NameEntry> names;
    for (const FixtureNameRecord& record : FixtureNameRecords(image)) {
        if (keepSerials || record.nameID != 13) {
            names.push_back({record.platformID, record.encodingID, record.languageID, record.nameID,
                             record.String(image)});
        }
    }
    CFontImageBuilder builder;
    for (const FixtureTableRecord& entry : FixtureTableRecords(image)) {
        // With keepSerials the 'name' table is copied byte for byte, so it adds no content
        // difference; `names` matters only when the serials are dropped.
        builder.AddTable(entry.tag, entry.tag == "name" && !keepSerials
                                        ? MakeNameTable(names)
                                        : FixtureTableBytes(image, entry.tag));
    }
    builder.AddTable(extraTag, std::move(extra));
    return builder.Build();
}

// `image` with one byte of its 'CFF ' table's charstrings (near the table's end) changed.
std::vector<uint8_t> WithOutlineChanged(std::vector<uint8_t> image) {
    const FixtureTableRecord cff = *FindFixtureTable(image, "CFF ");
    // Flipping the lowest bit always changes the byte and keeps the table's length, so the
    // difference is one of content alone. In a table of 1000 bytes this is the byte at index 997.
    image[cff.offset + cff.length - 3] ^= 0x01;
    return image;
}

}  // namespace

std::vector<uint8_t> WithTableAdded(const std::vector<uint8_t>& image, std::string_view tag,
                                    std::vector<uint8_t> bytes) {
    return WithExtraTable(image, tag, std::move(bytes), true);
}

std::vector<ReleaseVariant> OldReleaseVariants(std::string_view name) {
    const std::vector<uint8_t> copy = ReadFixtureFont("customer", name);
    // An empty 'DSIG' table: version 1, no signatures, no flags.
    const std::vector<uint8_t> dsig = {0, 0, 0, 1, 0, 0, 0, 0};
    const std::vector<uint8_t> meta = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0};
    // One table more changes the header's search fields, which depend on the table count, so both
    // rebuilt fonts list them. Dropping nameID 13 also changes 'name'; the DSIG copy keeps it.
    return {
        {"a customer's copy", copy, {}},
        {"a copy with a longer serial", WithResizedSerials(copy, 6), {}},
        {"a copy with a shorter serial", WithResizedSerials(copy, -2), {}},
        {"a distribution's build: one more table, no nameID 13 records",
         WithExtraTable(copy, "meta", meta, false),
         {"search fields", "extra meta", "content name"}},
        {"a copy re-saved with a DSIG table",
         WithTableAdded(copy, "DSIG", dsig),
         {"search fields", "extra DSIG"}},
        {"a copy with an outline changed", WithOutlineChanged(copy), {"content CFF "}},
    };
}

}  // namespace tovrel
