#pragma once
// The parts of a font file that telling a release apart needs, read where they lie rather than
// with the whole file: the offset table, the table directory and the tables asked for by tag.
// A candidate file named like a font of the package may be huge (a sparse file costs its
// holder nothing), so it costs kilobytes, never its size.
//
//     CReadOnlyFile file;
//     CFontExcerpt excerpt(file);
//     if (!file.OpenIn(folder, name) || !excerpt.ReadDirectory() ||
//         !excerpt.ReadTables({"head", "name"})) ...
//     use(excerpt.Image());  // an sfnt image whose 'head' and 'name' records point at copies

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrel {

class CReadOnlyFile;

class CFontExcerpt {
  public:
    // The most bytes of tables one excerpt reads: far more than a 'head' and a 'name' table
    // hold, and little beside what a whole font costs.
    static constexpr size_t kLargestTables = size_t{4} << 20;

    // Reads from `file`, which it borrows: it must stay open while tables are read.
    explicit CFontExcerpt(const CReadOnlyFile& file, size_t largestTables = kLargestTables)
        : file_(file), largestTables_(largestTables) {}
    CFontExcerpt(const CFontExcerpt&) = delete;
    CFontExcerpt& operator=(const CFontExcerpt&) = delete;

    // Reads the offset table and the table directory that its numTables counts, as far as the
    // file holds them, into Image() (whose earlier content goes). Answers 1 when the file holds
    // the offset table and the whole directory; 0 otherwise, Image() then holding what the
    // file has of them (nothing when it cannot be read).
    [[nodiscard]] int ReadDirectory();

    // Reads the table of every directory record whose tag is one of `tags` into Image(), after
    // the directory and the tables read before, and points the record's offset at the copy.
    // A table that does not lie inside the file, or would take the tables read past
    // largestTables bytes, is not read; its record points past the image's end, as a table
    // outside a file does. A record whose table was read before, under any record, points at
    // the same copy. Answers 0 when a read fails or ReadDirectory has not answered 1.
    [[nodiscard]] int ReadTables(std::initializer_list<std::string_view> tags);

    // The excerpt as an sfnt image: the offset table, the directory, then the tables read,
    // each at a multiple of 4 bytes. Every directory record keeps its tag, checksum and length;
    // its offset points at the copy of its table, or past the image's end when none was read.
    // Borrowed: valid until the next read.
    std::span<const uint8_t> Image() const { return image_; }

  private:
    static constexpr uint32_t kNotRead = UINT32_MAX;

    const CReadOnlyFile& file_;
    size_t largestTables_;
    size_t tablesRead_ = 0;  // bytes of tables in the image
    bool directoryRead_ = false;
    std::vector<uint8_t> image_;
    // Each record's table as the file has it: offset and length, by record index.
    std::vector<std::pair<uint32_t, uint32_t>> records_;
    // Where each table read lies in the image, by its offset and length in the file.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> copies_;
};

}  // namespace tovrel
