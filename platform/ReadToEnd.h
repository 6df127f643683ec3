#pragma once
// Reads a whole open file whose size is known only as a first guess, or hands it over in pieces,
// on any platform: each system gives only `readFully(into, length)`, which answers the number of
// bytes read (fewer than asked only at the end of the file) or a negative number on a read error.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/LargeBuffer.h"

namespace tovrel {

// Reads the whole open file into `bytes` (a std::vector<uint8_t> or a CZeroedBuffer, which is
// read into without being zero-filled first) through `readFully`. `expectedSize` is a first guess:
// a file that grows or shrinks while it is read is read to its actual end, unless that end lies
// past `maxSize`. Answers false on a read error, and with errno EFBIG once more than `maxSize`
// bytes have been read.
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

// Reads the whole open file, first guessed to hold `expectedSize` bytes, into *contents followed
// by `zeroPadding` zero bytes. Answers 0, leaving *contents unchanged, on a read error, with
// errno EFBIG when the file holds more than `maxSize` bytes, and ENOMEM when its bytes do not fit
// in memory.
template <typename Buffer, typename ReadFully>
int ReadOpenFileWhole(uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize, Buffer* contents,
                      ReadFully readFully) {
    if (expectedSize > maxSize) {
        errno = EFBIG;
        return 0;
    }
    try {
        Buffer bytes;
        if (!ReadToEnd(static_cast<size_t>(expectedSize), maxSize, &bytes, readFully)) return 0;
        bytes.resize(bytes.size() + zeroPadding, 0);
        *contents = std::move(bytes);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return 0;
    } catch (const std::length_error&) {
        errno = ENOMEM;
        return 0;
    }
    return 1;
}

// Hands the open file to `visit` from where it stands to its end in pieces of `chunkSize` bytes
// read through `readFully`. Answers 0 on a read error, else 1.
template <typename ReadFully>
int VisitOpenFileInPieces(size_t chunkSize,
                          const std::function<void(std::span<const uint8_t>)>& visit,
                          ReadFully readFully) {
    // Not zero-filled: a small file's pieces touch only the start of the buffer.
    const auto chunk = std::make_unique_for_overwrite<uint8_t[]>(chunkSize);
    for (;;) {
        const auto got = readFully(chunk.get(), chunkSize);
        if (got < 0) return 0;
        if (got == 0) return 1;
        visit(std::span<const uint8_t>(chunk.get(), static_cast<size_t>(got)));
    }
}

}  // namespace tovrel
