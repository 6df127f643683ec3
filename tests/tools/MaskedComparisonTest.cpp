#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/patchmaker/checks/MaskedComparison.h"

namespace tovrel {

namespace {

// The definition: a byte of [from, from + length) inside the files and in no skipped range
// differs.
bool PlainDiffers(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                  const std::vector<FileRange>& skipped, uint64_t from, uint64_t length) {
    for (uint64_t i = from; i < from + length && i < a.size(); ++i) {
        bool isSkipped = false;
        for (const FileRange& range : skipped) {
            isSkipped = isSkipped || (i >= range.offset && i - range.offset < range.length);
        }
        if (!isSkipped && a[i] != b[i]) return true;
    }
    return false;
}

// Every range to compare over files of 20 bytes that differ in one byte (or none), against the
// definition, for sets of skipped ranges: none, empty, at either end, inside, touching,
// overlapping, out of order, past the end.
TEST(MaskedComparisonTest, AgreesWithTheDefinitionForEveryRangeAndDifference) {
    constexpr size_t kSize = 20;
    const std::vector<std::vector<FileRange>> skippedSets = {
        {},
        {{5, 0}},
        {{0, 3}},
        {{17, 3}},
        {{6, 4}},
        {{6, 4}, {10, 2}},
        {{12, 5}, {3, 2}, {14, 1}},
        {{2, 1}, {4, 1}, {6, 1}},
        {{15, 100}},
        {{0, kSize}},
    };
    const std::vector<uint8_t> a(kSize, 7);
    for (const std::vector<FileRange>& skipped : skippedSets) {
        for (size_t different = 0; different <= kSize; ++different) {
            std::vector<uint8_t> b = a;
            if (different < kSize) b[different] = 8;
            const CMaskedComparison comparison(a, b, skipped);
            for (uint64_t from = 0; from <= kSize + 2; ++from) {
                for (uint64_t length = 0; length <= kSize + 3; ++length) {
                    ASSERT_EQ(comparison.Differs(from, length),
                              PlainDiffers(a, b, skipped, from, length))
                        << "set " << (&skipped - skippedSets.data()) << ", different byte "
                        << different << ", from " << from << ", length " << length;
                }
            }
        }
    }
}

}  // namespace

}  // namespace tovrel
