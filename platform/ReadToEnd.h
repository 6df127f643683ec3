#pragma once
// Reads a whole open file whose size is known only as a first guess, on any platform.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/LargeBuffer.h"

namespace tovrel {

// Reads the whole open file into `bytes` (a std::vector<uint8_t> or a CZeroedBuffer, which is
// read into without being zero-filled first) through `readFully(into, length)`, which answers the
// number of bytes read (fewer than asked only at the end of the file) or a negative number on a
// read error. `expectedSize` is a first guess: a file that grows or shrinks while it is read is
// read to its actual end, unless that end lies past `maxSize`. Answers false on a read error,
// and with errno EFBIG once more than `maxSize` bytes have been read.
template <typename Buffer, typename ReadFully>
bool ReadToEnd(size_t expectedSize, uint64_t maxSize, Buffer* bytes, ReadFully readFully) {
    constexpr size_t kGrowth = 1 << 16;
    ResizeZeroFilled(bytes, expectedSize + 1);  // one more byte, so growth is noticed
    size_t length = 0;
    for (;;) {
        auto got = readFully(bytes->data() + length, bytes->size() - length);
        if (got < 0) return false;
        length += static_cast<size_t>(got);
        if (length > maxSize) {
            errno = EFBIG;
            return false;
        }
        if (length < bytes->size()) break;
        bytes->resize(bytes->size() + kGrowth);
    }
    bytes->resize(length);
    return true;
}

}  // namespace tovrel
