/*
 * Reduces a font image to its search fields and one tag, length and digest per directory record,
 * and compares another font with such a reduction. ComputeReleaseIdentity and CompareWithRelease
 * both take a FontDirectory, fetch table bytes through a TableBytesReader and hash them with
 * ComputeTableIdentityDigest, so both sides follow one hashing rule. A change to that rule changes
 * the digests of 'head', 'name' or other tables and makes identities recorded earlier stop
 * matching. A table that cannot be read or hashed voids a release identity, but in a comparison it
 * counts as a content difference.
 */
#include "fontmodel/ReleaseIdentity.h"

#include <algorithm>

#include "fontmodel/ByteReader.h"
#include "fontmodel/NameRecordReader.h"
#include "fontmodel/OpenTypeFormat.h"

namespace tovrel {

namespace {

constexpr std::array<uint8_t, 4> kHeadTag = {'h', 'e', 'a', 'd'};
constexpr std::array<uint8_t, 4> kNameTag = {'n', 'a', 'm', 'e'};

// Feeds the 2-byte big-endian `value` to `digest`, as a 'name' table stores it.
void UpdateU16(CDigest128* digest, uint16_t value) {
    const std::array<uint8_t, 2> bytes = {static_cast<uint8_t>(value >> 8),
                                          static_cast<uint8_t>(value & 0xFF)};
    digest->Update(bytes);
}

std::optional<Digest128Bytes> HeadIdentityDigest(std::span<const uint8_t> table) {
    // With the field at offset 8, a table of 12 bytes passes and leaves an empty tail; one of 11
    // is refused, because the subspan below would start past its end.
    if (table.size() < kHeadCheckSumAdjustmentOffset + kCheckSumSize) return std::nullopt;
    CDigest128 digest;
    digest.Update(table.first(kHeadCheckSumAdjustmentOffset));
    // Four zeros stand in for the field, so the digest still covers exactly table.size() bytes.
    digest.UpdateZeros(kCheckSumSize);
    digest.Update(table.subspan(kHeadCheckSumAdjustmentOffset + kCheckSumSize));
    return digest.Finish();
}

std::optional<Digest128Bytes> NameIdentityDigest(std::span<const uint8_t> table) {
    const std::optional<NameTableHeader> header = ReadNameTableHeader(table);
    if (!header) return std::nullopt;
    const size_t recordsEnd = NameRecordOffset(header->count);
    // Both bounds protect the gap hashed at the end: a stringOffset before recordsEnd would wrap
    // the subtraction, and one past the table would overrun it. With two records, recordsEnd is 6
    // + 2 * 12 = 30, so a stringOffset of 30 gives an empty gap and 29 is refused.
    if (header->stringOffset < recordsEnd || header->stringOffset > table.size()) {
        return std::nullopt;
    }
    CDigest128 digest;
    UpdateU16(&digest, header->format);
    UpdateU16(&digest, header->count);
    for (size_t k = 0; k < header->count; ++k) {
        const std::optional<NameRecordFields> record =
            ReadNameRecordFields(table, NameRecordOffset(k));
        if (!record) return std::nullopt;
        UpdateU16(&digest, record->platformID);
        UpdateU16(&digest, record->encodingID);
        UpdateU16(&digest, record->languageID);
        UpdateU16(&digest, record->nameID);
        // The four IDs are hashed by now, so adding, dropping or moving a nameID 13 record still
        // changes the digest, while its length and text do not.
        if (record->nameID == kSerialNameId) continue;
        const std::optional<size_t> start =
            NameRecordStringStart(table, header->stringOffset, *record);
        if (!start) return std::nullopt;
        // The length goes in ahead of the string, which fixes where the string ends and the next
        // record's IDs begin.
        UpdateU16(&digest, record->length);
        digest.Update(table.subspan(*start, record->length));
    }
    digest.Update(table.subspan(recordsEnd, header->stringOffset - recordsEnd));
    return digest.Finish();
}

// The release's entry matched with each of the font's tables (or none), and whether each of
// the release's entries found its table.
struct TableMatch {
    std::vector<std::optional<size_t>> releaseEntryOf;  // per font table
    std::vector<bool> found;                            // per release entry
};

// Pairs each font table with the first release entry of the same tag that is still free, so no
// entry is used twice. Font tags A, B, A against release tags B, A give releaseEntryOf {1, 0,
// none} and found {true, true}: the second A is left over and is later reported as an extra table.
TableMatch MatchTables(const ReleaseIdentity& release, const FontDirectory& font) {
    TableMatch match{std::vector<std::optional<size_t>>(font.tables.size()),
                     std::vector<bool>(release.tables.size(), false)};
    for (size_t i = 0; i < font.tables.size(); ++i) {
        for (size_t r = 0; r < release.tables.size(); ++r) {
            if (!match.found[r] && release.tables[r].tag == font.tables[i].tag) {
                match.found[r] = true;
                match.releaseEntryOf[i] = r;
                break;
            }
        }
    }
    return match;
}

}  // namespace

std::optional<FontDirectory> ReadFontDirectory(std::span<const uint8_t> fileStart) {
    CByteReader reader(fileStart.data(), fileStart.size());
    uint32_t version = 0;
    uint16_t count = 0;
    FontDirectory directory;
    // The reads run in file order and stop at the first failure. The range check comes last
    // because it needs count, and it must pass before the vector is sized and the records are
    // read.
    if (!reader.ReadNumber(&version) || version != kCffSfntVersion || !reader.ReadNumber(&count) ||
        !reader.ReadNumber(&directory.searchRange) ||
        !reader.ReadNumber(&directory.entrySelector) || !reader.ReadNumber(&directory.rangeShift) ||
        !IsRangeInside(0, DirectoryRecordOffset(count), fileStart.size())) {
        return std::nullopt;
    }
    directory.tables.resize(count);
    for (DirectoryTable& table : directory.tables) {
        uint32_t checkSum = 0;
        // The directory is inside `fileStart`, so every read succeeds.
        [[maybe_unused]] const bool read =
            reader.ReadBytes(table.tag.data(), table.tag.size()) && reader.ReadNumber(&checkSum) &&
            reader.ReadNumber(&table.offset) && reader.ReadNumber(&table.length);
    }
    return directory;
}

std::optional<Digest128Bytes> ComputeTableIdentityDigest(const std::array<uint8_t, 4>& tag,
                                                         std::span<const uint8_t> table) {
    if (tag == kHeadTag) return HeadIdentityDigest(table);
    if (tag == kNameTag) return NameIdentityDigest(table);
    return ComputeDigest128(table);
}

TableBytesReader ImageTableReader(std::span<const uint8_t> image) {
    // The lambda holds the span, not a copy of the bytes, so the image must outlive both the
    // reader and the spans it returns.
    return [image](const DirectoryTable& table) -> std::optional<std::span<const uint8_t>> {
        if (!IsRangeInside(table.offset, table.length, image.size())) return std::nullopt;
        return image.subspan(table.offset, table.length);
    };
}

std::optional<ReleaseIdentity> ComputeReleaseIdentity(std::span<const uint8_t> image) {
    const std::optional<FontDirectory> directory = ReadFontDirectory(image);
    if (!directory) return std::nullopt;
    ReleaseIdentity identity{
        directory->searchRange, directory->entrySelector, directory->rangeShift, {}};
    const TableBytesReader read = ImageTableReader(image);
    // Each directory record gives one entry, repeated tags included, and a single failing table
    // drops the whole identity rather than leaving a partial one.
    for (const DirectoryTable& table : directory->tables) {
        const std::optional<std::span<const uint8_t>> bytes = read(table);
        if (!bytes) return std::nullopt;
        const std::optional<Digest128Bytes> digest = ComputeTableIdentityDigest(table.tag, *bytes);
        if (!digest) return std::nullopt;
        identity.tables.push_back({table.tag, table.length, *digest});
    }
    return identity;
}

std::vector<IdentityDifference> CompareWithRelease(const ReleaseIdentity& release,
                                                   const FontDirectory& font,
                                                   const TableBytesReader& read, bool firstOnly) {
    std::vector<IdentityDifference> differences;
    // Records a difference and answers whether to stop. It stands last in each condition below, so
    // short-circuiting calls it only for a real difference, and without firstOnly the passes
    // continue.
    const auto found = [&](IdentityDifferenceKind kind, const std::array<uint8_t, 4>& tag) {
        differences.push_back({kind, tag});
        return firstOnly;
    };
    if ((font.searchRange != release.searchRange || font.entrySelector != release.entrySelector ||
         font.rangeShift != release.rangeShift) &&
        found(IdentityDifferenceKind::SearchFields, {})) {
        return differences;
    }
    const TableMatch match = MatchTables(release, font);
    for (size_t i = 0; i < font.tables.size(); ++i) {
        if (!match.releaseEntryOf[i] &&
            found(IdentityDifferenceKind::ExtraTable, font.tables[i].tag)) {
            return differences;
        }
    }
    for (size_t r = 0; r < release.tables.size(); ++r) {
        if (!match.found[r] && found(IdentityDifferenceKind::MissingTable, release.tables[r].tag)) {
            return differences;
        }
    }
    std::vector<bool> lengthDiffers(font.tables.size(), false);
    for (size_t i = 0; i < font.tables.size(); ++i) {
        // A 'name' table skips the length test, so its lengthDiffers stays false and the content
        // pass always judges it by digest. Unmatched tables are skipped because they were reported
        // as extra and have no entry to compare with.
        if (!match.releaseEntryOf[i] || font.tables[i].tag == kNameTag) continue;
        lengthDiffers[i] = font.tables[i].length != release.tables[*match.releaseEntryOf[i]].length;
        if (lengthDiffers[i] && found(IdentityDifferenceKind::TableLength, font.tables[i].tag)) {
            return differences;
        }
    }
    for (size_t i = 0; i < font.tables.size(); ++i) {
        // A table already reported for its length is not read, so it appears once in the result.
        // Without firstOnly, the other matched tables are still read after earlier differences.
        if (!match.releaseEntryOf[i] || lengthDiffers[i]) continue;
        const std::optional<std::span<const uint8_t>> bytes = read(font.tables[i]);
        // The bytes are hashed before the next call of `read`, which may invalidate them.
        const std::optional<Digest128Bytes> digest =
            bytes ? ComputeTableIdentityDigest(font.tables[i].tag, *bytes) : std::nullopt;
        // An empty optional is unequal to any digest, so a table that could not be read, or has no
        // identity bytes, is reported here without a separate test.
        if (digest != release.tables[*match.releaseEntryOf[i]].digest &&
            found(IdentityDifferenceKind::TableContent, font.tables[i].tag)) {
            return differences;
        }
    }
    return differences;
}

std::string TagText(const std::array<uint8_t, 4>& tag) {
    return std::string(tag.begin(), tag.end());
}

std::string DescribeIdentityDifferences(const std::vector<IdentityDifference>& differences) {
    std::string text;
    for (const IdentityDifference& difference : differences) {
        if (!text.empty()) text += ", ";
        const std::string table = "'" + TagText(difference.tag) + "'";
        // There is no default case: a new kind without its own case would add no text of its own,
        // only the separator when other text precedes it. SearchFields leaves `table` out because
        // its tag is all zeros.
        switch (difference.kind) {
            case IdentityDifferenceKind::SearchFields:
                text += "the offset table's search fields differ";
                break;
            case IdentityDifferenceKind::ExtraTable:
                text += table + " is not in the release";
                break;
            case IdentityDifferenceKind::MissingTable:
                text += table + " is missing";
                break;
            case IdentityDifferenceKind::TableLength:
                text += table + " has another length";
                break;
            case IdentityDifferenceKind::TableContent:
                text += table + " has other bytes";
                break;
        }
    }
    return text;
}

}  // namespace tovrel
