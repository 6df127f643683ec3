#pragma once
// Builds synthetic font file images for tests, on the standard library alone so that it does
// not depend on the code under test.
//
//   const std::vector<uint8_t> image = CFontImageBuilder()
//       .AddTable("head", MakeHeadTable(0x00010000))
//       .AddTable("name", MakeNameTable({{1, 0, 0, 4, "Example Sans"}}))
//       .Build();

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

class CFontImageBuilder {
  public:
    // sfntVersion of the image; 'OTTO' unless set.
    CFontImageBuilder& SfntVersion(uint32_t version);
    // Appends a table; `tag` must have four characters.
    CFontImageBuilder& AddTable(std::string_view tag, std::vector<uint8_t> bytes);

    // The file: the offset table (searchRange, entrySelector and rangeShift computed the
    // usual way), the directory with one record per table in the order added, and the tables
    // in the same order from right after the directory, each at a multiple of 4 and followed
    // by zero padding. Each record carries its table's checksum; when there is a 'head' table
    // of 12 bytes or more, its checkSumAdjustment makes the whole file sum to B1B0AFBA (the
    // 'head' checksum is taken with the adjustment zero).
    std::vector<uint8_t> Build() const;

    // Where table `index` (in the order added) starts in Build()'s image.
    uint32_t TableOffset(size_t index) const;

  private:
    struct Table {
        std::string tag;
        std::vector<uint8_t> bytes;
    };

    uint32_t sfntVersion_ = 0x4F54544F;
    std::vector<Table> tables_;
};

// A 54-byte 'head' table with this fontRevision, unitsPerEm 1000 and the usual magic number;
// the dates are `modified` seconds since 1904 (both of them), checkSumAdjustment zero.
std::vector<uint8_t> MakeHeadTable(uint32_t fontRevision, uint64_t modified = 0xDA000000);

// One record of a 'name' table for MakeNameTable, with its string's bytes as stored.
struct NameEntry {
    uint16_t platformID;
    uint16_t encodingID;
    uint16_t languageID;
    uint16_t nameID;
    std::string string;
};

// A format 0 'name' table with the records in the order given; their strings follow the
// records in the same order.
std::vector<uint8_t> MakeNameTable(const std::vector<NameEntry>& entries);

// `text` (ASCII) as big-endian UTF-16 bytes, for Windows name records.
std::string Utf16BigEndian(std::string_view text);

// The sum of the big-endian 32-bit words of `bytes` (a last partial word padded with zeros).
uint32_t WordSum(const std::vector<uint8_t>& bytes, size_t offset, size_t length);

}  // namespace tovrel
