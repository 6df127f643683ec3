#pragma once
// The identity of a font release: what every installed copy of one release shares, whatever its
// own nameID 13 strings, and no other font does. The font maker's tool records it for each old
// release beside the revised-font digest; identification then takes a file whose name and
// revision agree for the release only when its identity is the release's too.
//
// Definition. The identity of a font file is its offset table's searchRange, entrySelector and
// rangeShift, and one entry per table, in directory order (the first directory record of each
// tag; a later record with the same tag is a table of its own, which a release never has):
//   - the tag;
//   - the table's length, which is compared for every table but 'name' (the copy's nameID 13
//     strings lengthen or shorten it);
//   - the XXH3-128 digest (CDigest128) of the table's identity bytes:
//       'head': the table's `length` bytes with checkSumAdjustment (offset 8, 4 bytes) as zeros;
//       'name': format and count (2 bytes each, as stored), then for each name record in table
//               order its platformID, encodingID, languageID and nameID (2 bytes each, as
//               stored) and, unless its nameID is 13, its length (2 bytes) and its string's
//               bytes; then the bytes between the last record and the string storage as stored
//               (none in a format 0 table). Record offsets, stringOffset and the order of the
//               strings in the storage play no part;
//       any other table: its `length` bytes as stored.
// Table offsets, directory checksums, padding and the order of the tables in the file play no
// part: a copy's nameID 13 strings move every table after 'name' and change two checksums.
// A 'name' table whose records or strings do not lie inside it, and a 'head' table shorter than
// checkSumAdjustment, have no identity bytes: such a font has no identity, and as a copy its
// table differs from every release's.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fontmodel/Digest128.h"

namespace tovrel {

// One table's entry in a release's identity.
struct TableIdentity {
    std::array<uint8_t, 4> tag{};  // raw bytes, in file order
    uint32_t length = 0;           // the table's length in the release
    Digest128Bytes digest{};       // of its identity bytes

    bool operator==(const TableIdentity&) const = default;
};

struct ReleaseIdentity {
    uint16_t searchRange = 0;
    uint16_t entrySelector = 0;
    uint16_t rangeShift = 0;
    std::vector<TableIdentity> tables;  // directory order

    bool operator==(const ReleaseIdentity&) const = default;
};

// A table as a font's directory lists it.
struct DirectoryTable {
    std::array<uint8_t, 4> tag{};
    uint32_t offset = 0;  // in the file
    uint32_t length = 0;  // without padding
};

// The offset table's search fields and the directory of a font file, read from `fileStart`,
// which must hold at least the offset table and the whole directory. Nothing when it does not
// begin with 'OTTO' or the directory runs past its end. Tables are not checked against the
// file's size: a table outside the file cannot be read (TableBytesReader).
struct FontDirectory {
    uint16_t searchRange = 0;
    uint16_t entrySelector = 0;
    uint16_t rangeShift = 0;
    std::vector<DirectoryTable> tables;  // directory order
};
std::optional<FontDirectory> ReadFontDirectory(std::span<const uint8_t> fileStart);

// The digest of the identity bytes of the table `table` whose tag is `tag`; nothing when it has
// none (see the definition above).
std::optional<Digest128Bytes> ComputeTableIdentityDigest(const std::array<uint8_t, 4>& tag,
                                                         std::span<const uint8_t> table);

// The bytes of one table of the font being examined, `length` bytes; nothing when they cannot
// be read (outside the file, a failed read). What it answers stays valid until its next call.
using TableBytesReader =
    std::function<std::optional<std::span<const uint8_t>>(const DirectoryTable& table)>;

// The identity of the whole font file `image`; nothing when its directory does not read, a
// table lies outside the image or a table has no identity bytes.
std::optional<ReleaseIdentity> ComputeReleaseIdentity(std::span<const uint8_t> image);

// How a font differs from a release.
enum class IdentityDifferenceKind {
    SearchFields,  // searchRange, entrySelector or rangeShift
    ExtraTable,    // a table the release does not have
    MissingTable,  // a table of the release the font does not have
    TableLength,   // a table of another length
    TableContent,  // a table of other identity bytes, or one that cannot be read
};

struct IdentityDifference {
    IdentityDifferenceKind kind = IdentityDifferenceKind::TableContent;
    std::array<uint8_t, 4> tag{};  // the table's, for all kinds but SearchFields

    bool operator==(const IdentityDifference&) const = default;
};

// How the font with the directory `font`, whose tables `read` gives, differs from `release`;
// empty when it is a copy of it. The cheap checks come first and tables are read one at a time,
// in directory order, only when everything the directory tells agrees; with `firstOnly` it
// stops at the first difference (a look-alike then costs at most the tables up to it).
std::vector<IdentityDifference> CompareWithRelease(const ReleaseIdentity& release,
                                                   const FontDirectory& font,
                                                   const TableBytesReader& read, bool firstOnly);

// The whole-image reader for CompareWithRelease: a table's bytes inside `image`.
TableBytesReader ImageTableReader(std::span<const uint8_t> image);

// A tag as text, four characters ("CFF ", "DSIG").
std::string TagText(const std::array<uint8_t, 4>& tag);

// The differences for people, joined by ", ": "'DSIG' is not in the release, 'CFF ' has other
// bytes"; empty when there are none.
std::string DescribeIdentityDifferences(const std::vector<IdentityDifference>& differences);

}  // namespace tovrel
