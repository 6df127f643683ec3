/*
 * Lays out a font image in one pass and then patches its checksums. AddTable collects the tables;
 * Build writes the header, the directory and the padded table bytes, taking each start from
 * TableOffset, so the two must pad alike. The 'head' sums depend on the finished layout, so Build
 * fills them in last. MakeHeadTable and MakeNameTable make bytes to pass to AddTable, and WordSum
 * serves for table and whole-file sums alike.
 */
#include "support/FontImageBuilder.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "support/ByteVectorBuilder.h"

namespace tovrel {

namespace {

constexpr size_t kOffsetTableSize = 12;
constexpr size_t kDirectoryRecordSize = 16;
// Must match MakeHeadTable, where version and fontRevision take the first 8 bytes.
constexpr size_t kCheckSumAdjustmentOffset = 8;
constexpr uint32_t kWholeFileSum = 0xB1B0AFBA;

// Rounds up to a multiple of 4: 54 gives 56, while 56 and 0 stay as they are.
size_t Padded(size_t length) {
    return (length + 3) & ~size_t{3};
}

void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    const std::vector<uint8_t> field = BigEndianBytes(value, 4);
    std::copy(field.begin(), field.end(), bytes.begin() + static_cast<ptrdiff_t>(offset));
}

// searchRange, entrySelector and rangeShift for `tables` directory records.
struct SearchFields {
    uint16_t searchRange = 0, entrySelector = 0, rangeShift = 0;
};
SearchFields ComputeSearchFields(size_t tables) {
    SearchFields fields;
    size_t power = 1;
    // Ends with the largest power of two not above `tables`. Five tables give power 4,
    // entrySelector 2, searchRange 64 and rangeShift 80 - 64 = 16.
    while (power * 2 <= tables) {
        power *= 2;
        ++fields.entrySelector;
    }
    // Without tables `power` is still 1, so zero is chosen here to keep rangeShift from wrapping
    // around.
    fields.searchRange = static_cast<uint16_t>(tables == 0 ? 0 : power * 16);
    fields.rangeShift = static_cast<uint16_t>(tables * 16 - fields.searchRange);
    return fields;
}

}  // namespace

CFontImageBuilder& CFontImageBuilder::SfntVersion(uint32_t version) {
    sfntVersion_ = version;
    return *this;
}

CFontImageBuilder& CFontImageBuilder::AddTable(std::string_view tag, std::vector<uint8_t> bytes) {
    assert(tag.size() == 4);
    tables_.push_back({std::string(tag), std::move(bytes)});
    return *this;
}

// Depends on the final number of tables, so a value taken before a later AddTable no longer holds.
// With two tables the first starts at 12 + 32 = 44; if it has 54 bytes, the second starts at 44 +
// 56 = 100.
uint32_t CFontImageBuilder::TableOffset(size_t index) const {
    size_t offset = kOffsetTableSize + kDirectoryRecordSize * tables_.size();
    for (size_t i = 0; i < index; ++i) offset += Padded(tables_[i].bytes.size());
    return static_cast<uint32_t>(offset);
}

std::vector<uint8_t> CFontImageBuilder::Build() const {
    const SearchFields search = ComputeSearchFields(tables_.size());
    CByteVectorBuilder file;
    file.U32(sfntVersion_)
        .U16(static_cast<uint16_t>(tables_.size()))
        .U16(search.searchRange)
        .U16(search.entrySelector)
        .U16(search.rangeShift);
    for (size_t i = 0; i < tables_.size(); ++i) {
        const std::vector<uint8_t>& bytes = tables_[i].bytes;
        const std::vector<uint8_t> padded = [&] {
            std::vector<uint8_t> copy = bytes;
            copy.resize(Padded(bytes.size()), 0);
            return copy;
        }();
        file.Text(tables_[i].tag)
            .U32(WordSum(padded, 0, padded.size()))
            .U32(TableOffset(i))
            .U32(static_cast<uint32_t>(bytes.size()));
    }
    for (const Table& table : tables_) {
        file.Bytes(table.bytes).Zeros(Padded(table.bytes.size()) - table.bytes.size());
    }
    std::vector<uint8_t> image = file.Build();
    for (size_t i = 0; i < tables_.size(); ++i) {
        // A shorter 'head' has no complete adjustment field, so it keeps the plain checksum
        // written above.
        if (tables_[i].tag != "head" || tables_[i].bytes.size() < 12) continue;
        const size_t adjustment = TableOffset(i) + kCheckSumAdjustmentOffset;
        // The order matters: the field is zeroed, then the table's checksum goes into its record,
        // and only then is the whole file summed, because that sum includes the record.
        PutU32(image, adjustment, 0);
        const size_t record = kOffsetTableSize + kDirectoryRecordSize * i;
        PutU32(image, record + 4, WordSum(image, TableOffset(i), Padded(tables_[i].bytes.size())));
        PutU32(image, adjustment, kWholeFileSum - WordSum(image, 0, image.size()));
        break;
    }
    return image;
}

std::vector<uint8_t> MakeHeadTable(uint32_t fontRevision, uint64_t modified) {
    return CByteVectorBuilder()
        .U32(0x00010000)    // version
        .U32(fontRevision)  // fontRevision
        .U32(0)             // checkSumAdjustment
        .U32(0x5F0F3CF5)    // magicNumber
        .U16(0x0003)        // flags
        .U16(1000)          // unitsPerEm
        .U32(static_cast<uint32_t>(modified >> 32))
        .U32(static_cast<uint32_t>(modified))  // created
        .U32(static_cast<uint32_t>(modified >> 32))
        .U32(static_cast<uint32_t>(modified))  // modified
        .U16(static_cast<uint16_t>(-50))       // xMin
        .U16(static_cast<uint16_t>(-120))      // yMin
        .U16(1000)                             // xMax
        .U16(880)                              // yMax
        .U16(0)                                // macStyle
        .U16(3)                                // lowestRecPPEM
        .U16(2)                                // fontDirectionHint
        .U16(0)                                // indexToLocFormat
        .U16(0)                                // glyphDataFormat
        .Build();
}

std::vector<uint8_t> MakeNameTable(const std::vector<NameEntry>& entries) {
    // The string offsets in the records count from here, not from the start of the table. Two
    // records put it at 6 + 24 = 30, and the first string has offset 0.
    const size_t storage = 6 + 12 * entries.size();
    CByteVectorBuilder table;
    table
        .U16(0)                                      // format
        .U16(static_cast<uint16_t>(entries.size()))  // count
        .U16(static_cast<uint16_t>(storage));        // stringOffset
    size_t stringOffset = 0;
    for (const NameEntry& entry : entries) {
        table.U16(entry.platformID)
            .U16(entry.encodingID)
            .U16(entry.languageID)
            .U16(entry.nameID)
            .U16(static_cast<uint16_t>(entry.string.size()))
            .U16(static_cast<uint16_t>(stringOffset));
        stringOffset += entry.string.size();
    }
    for (const NameEntry& entry : entries) table.Text(entry.string);
    return table.Build();
}

std::string Utf16BigEndian(std::string_view text) {
    std::string bytes;
    for (char c : text) {
        bytes.push_back('\0');
        bytes.push_back(c);
    }
    return bytes;
}

uint32_t WordSum(const std::vector<uint8_t>& bytes, size_t offset, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            const size_t at = offset + i + k;
            // Bytes beyond `length` or the end of the vector count as zero, so a last pair 01 02
            // makes the word 01020000.
            word = (word << 8) | (i + k < length && at < bytes.size() ? bytes[at] : 0u);
        }
        sum += word;
    }
    return sum;
}

}  // namespace tovrel
