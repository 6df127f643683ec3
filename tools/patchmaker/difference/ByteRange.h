#pragma once
// A run of bytes inside a table: `length` bytes from `offset`.

#include <cstdint>

namespace tovrel {

struct ByteRange {
    uint32_t offset = 0;
    uint32_t length = 0;

    uint64_t End() const { return uint64_t{offset} + length; }
    bool operator==(const ByteRange&) const = default;
};

}  // namespace tovrel
