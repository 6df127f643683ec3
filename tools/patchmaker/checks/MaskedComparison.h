#pragma once
// Compares two files of one length outside some ranges of their bytes (the bytes in which
// installed copies differ), a run of compared bytes at a time: the files are fonts of tens of
// megabytes, compared several times over.

#include <cstdint>
#include <span>
#include <vector>

#include "fontmodel/RevisedFontDigest.h"

namespace tovrel {

class CMaskedComparison {
  public:
    // Borrows `a` and `b`, of the same length, which must outlive the object. `skipped` lists
    // the ranges not compared, in any order, possibly empty, overlapping or reaching past the
    // end.
    CMaskedComparison(std::span<const uint8_t> a, std::span<const uint8_t> b,
                      std::vector<FileRange> skipped);

    // Whether a byte of [from, from + length) that lies inside the files and in no skipped
    // range differs.
    bool Differs(uint64_t from, uint64_t length) const;

  private:
    std::span<const uint8_t> a_;
    std::span<const uint8_t> b_;
    std::vector<FileRange> skipped_;  // sorted, merged, none empty
};

}  // namespace tovrel
