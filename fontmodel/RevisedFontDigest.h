#pragma once
// What a revised font must be, whatever installed copy it was revised from: its length and a
// digest of its bytes with the per-copy bytes zeroed. Every copy of a release differs only in
// its nameID 13 strings and the two checksums that cover them, so every correct revision of
// every copy gives the digest of the maker's own revised release.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fontmodel/Digest128.h"

namespace tovrel {

struct RevisedFontDigest {
    uint64_t length = 0;    // bytes of the revised font file
    Digest128Bytes hash{};  // CDigest128 over the file, per-copy bytes counted as zeros

    bool operator==(const RevisedFontDigest&) const = default;
};

// A run of bytes of a font file: `length` bytes from `offset`.
struct FileRange {
    uint64_t offset = 0;
    uint64_t length = 0;

    bool operator==(const FileRange&) const = default;
};

// The bytes of the font file `image` that belong to one installed copy: the string of every
// nameID 13 record of the 'name' table, where the table's own records place it
// (FindSerialStrings, the bytes the revision writes); the 'name' table's checksum in the table
// directory; and 'head' checkSumAdjustment. The first directory record of each tag counts, as
// in the revision. Ranges are sorted, merged where they touch or overlap. Nothing when the file
// has no complete 'OTTO' table directory, its 'head' table does not hold checkSumAdjustment, or
// FindSerialStrings refuses its 'name' table. A font without 'name' or 'head' simply has fewer
// per-copy bytes.
std::optional<std::vector<FileRange>> FindPerCopyBytes(std::span<const uint8_t> image);

// The digest of the font file `image`, or nothing when FindPerCopyBytes finds nothing.
std::optional<RevisedFontDigest> ComputeRevisedFontDigest(std::span<const uint8_t> image);

}  // namespace tovrel
