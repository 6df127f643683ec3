#pragma once
// One release of a font, as the maker needs it: read with the font model's classes, checked
// the way the revision engine checks an installed font, and described by the facts a patch
// is made from (tables, revision, dates, the identifying name, the nameID 13 records).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fontmodel/OpenTypeHeader.h"
#include "tools/patchmaker/difference/ByteRange.h"

namespace tovrel {

struct ReleaseTable {
    std::array<uint8_t, 4> tag{};
    std::string tagText;             // the four tag characters
    uint32_t offset = 0;             // in the file
    std::span<const uint8_t> bytes;  // the table without padding, borrowed from the image
};

struct NameRecordSpan {
    uint16_t platformID = 0;
    uint16_t encodingID = 0;
    uint16_t languageID = 0;
    uint16_t nameID = 0;
    ByteRange string;  // the string's bytes inside the 'name' table
};

class CReleaseFont {
  public:
    // Reads the whole font file `image`, which must outlive the object. Answers true when it is
    // a font the program can revise: 'OTTO', every table inside the file and of an accepted
    // tag, no tag twice, a readable 'head' and 'name'. Otherwise answers false with *reason.
    [[nodiscard]] bool Read(std::span<const uint8_t> image, std::string* reason);

    std::span<const uint8_t> Image() const { return image_; }
    // The 12 bytes of the offset table.
    std::span<const uint8_t> OffsetTableBytes() const;
    // In directory order.
    const std::vector<ReleaseTable>& Tables() const { return tables_; }
    // Where the file ends when laid out as the program lays out a revised font: at the end of
    // its last table, rounded up to 4.
    uint64_t LayoutEnd() const;
    // The table with tag `tagText`, or null.
    const ReleaseTable* FindTable(std::string_view tagText) const;

    uint32_t FontRevision() const { return fontRevision_; }
    // 'head' modified, the 8 bytes as stored.
    const std::array<uint8_t, 8>& Modified() const { return modified_; }
    // The string of the fifth name record up to its first zero byte, as the program compares
    // it; empty when there is none or it is too long for the program.
    const std::string& FifthRecordString() const { return fifthRecordString_; }
    // Every record of the 'name' table, in table order.
    const std::vector<NameRecordSpan>& NameRecords() const { return nameRecords_; }
    // The first record with these IDs, or null.
    const NameRecordSpan* FindNameRecord(uint16_t platformID, uint16_t encodingID,
                                         uint16_t languageID, uint16_t nameID) const;
    // The string of `record`, one of NameRecords(), borrowed from the image.
    std::span<const uint8_t> NameRecordBytes(const NameRecordSpan& record) const;

    // The ranges of table `tagText` that differ from one installed copy of this release to
    // the next: in 'name' the strings of every nameID 13 record, in 'head' checkSumAdjustment.
    std::vector<ByteRange> PerCopyRanges(std::string_view tagText) const;

  private:
    [[nodiscard]] bool ReadDirectory(const COpenTypeHeader& header, std::string* reason);
    [[nodiscard]] bool ReadHead(size_t dirIndex, std::string* reason);
    [[nodiscard]] bool ReadName(size_t dirIndex, std::string* reason);

    std::span<const uint8_t> image_;
    std::vector<ReleaseTable> tables_;
    uint32_t fontRevision_ = 0;
    std::array<uint8_t, 8> modified_{};
    std::string fifthRecordString_;
    std::vector<NameRecordSpan> nameRecords_;
};

}  // namespace tovrel
