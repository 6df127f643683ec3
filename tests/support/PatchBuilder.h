#pragma once
// Builds synthetic patch resources for tests, on the standard library alone so that it does
// not depend on the code under test.
//
// Tables are added in directory order: each gets dirIndex and orderIndex equal to its
// position. Unless a table's newOffset is set, Build() lays the tables out like a real
// revised file, in the order added: the first right after the directory, each at a multiple
// of 4. The fields of Tables() may be edited before Build() to make odd patches.
//
//   const std::vector<uint8_t> patch = CPatchBuilder()
//       .FontName("Example Sans")
//       .BaseRevision(0x00010000)
//       .AddUnchanged("CFF ", 1200)
//       .AddReplaced("head", MakeHeadTable(0x00010042))
//       .Build();

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// A copy chunk: `length` bytes from `srcOffset` of the installed table to `dstOffset`.
struct PatchCopyChunk {
    uint32_t srcOffset;
    uint32_t length;
    uint32_t dstOffset;
};

// An insert chunk: `bytes` to `dstOffset` of the revised table.
struct PatchInsertChunk {
    uint32_t dstOffset;
    std::vector<uint8_t> bytes;
};

// One table record, with its difference block when `changed`.
struct PatchTable {
    std::string tag;  // four characters
    uint8_t dirIndex = 0;
    uint8_t orderIndex = 0;
    uint32_t newLength = 0;
    std::optional<uint32_t> newOffset;  // laid out by Build() when not set
    bool changed = false;               // false: diffOffset 0, no block
    std::vector<PatchCopyChunk> copies;
    std::vector<PatchInsertChunk> inserts;
};

class CPatchBuilder {
  public:
    CPatchBuilder& FontName(std::string_view name);  // at most 32 bytes
    CPatchBuilder& BaseRevision(uint32_t revision);
    CPatchBuilder& DateStamp(const std::array<uint8_t, 8>& stamp);
    // Overrides the revised file length, which is otherwise the end of the laid-out tables,
    // padded to a multiple of 4.
    CPatchBuilder& NewFileLength(uint32_t length);
    // Drops that override: the length is the end of the laid-out tables again.
    CPatchBuilder& FitFileLength();

    // An unchanged table whose installed (and revised) length is `length`.
    CPatchBuilder& AddUnchanged(std::string_view tag, uint32_t length);
    // A table rebuilt from the installed one by these chunks.
    CPatchBuilder& AddChanged(std::string_view tag, uint32_t newLength,
                              std::vector<PatchCopyChunk> copies,
                              std::vector<PatchInsertChunk> inserts);
    // A table whose revised bytes are `bytes`, carried whole as one insert chunk.
    CPatchBuilder& AddReplaced(std::string_view tag, const std::vector<uint8_t>& bytes);

    std::vector<PatchTable>& Tables() { return tables_; }

    // The newOffset of every table as Build() writes it.
    std::vector<uint32_t> NewOffsets() const;

    // The resource: header, one 18-byte record per table in the order added, then the
    // difference blocks of the changed tables in the same order.
    std::vector<uint8_t> Build() const;

  private:
    CPatchBuilder& Add(PatchTable table);
    uint32_t FileLength(const std::vector<uint32_t>& offsets) const;

    std::string fontName_;
    uint32_t baseRevision_ = 0;
    std::array<uint8_t, 8> dateStamp_{};
    std::optional<uint32_t> newFileLength_;
    std::vector<PatchTable> tables_;
};

// The patch from the font image `oldFont` to `newFont` (fixtures, or fonts built by
// CFontImageBuilder): one table per table of `newFont` in its directory order, with its
// newOffset and its rank by offset; unchanged tables as they are, every other table replaced
// whole, so the patch revises any copy of the old release. The base revision is oldFont's
// 'head' fontRevision and the revised file length newFont's; the name is left to the caller.
CPatchBuilder WholeTablePatch(const std::vector<uint8_t>& oldFont,
                              const std::vector<uint8_t>& newFont);

// The difference block of `table` as it stands in a patch.
std::vector<uint8_t> DifferenceBlock(const PatchTable& table);

}  // namespace tovrel
