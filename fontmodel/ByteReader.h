#pragma once
// The one bounds-checked reader of untrusted font and patch bytes. Every read either succeeds,
// answers true and advances, or answers false and leaves the position where it was.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "fontmodel/ByteOrder.h"

namespace tovrel {

// True when [offset, offset + length) lies inside a buffer of `size` bytes. Subtracts, never
// adds, so no sum can wrap.
constexpr bool IsRangeInside(uint64_t offset, uint64_t length, uint64_t size) {
    return offset <= size && length <= size - offset;
}

class CByteReader {
  public:
    // Borrows `size` bytes at `data`; they must outlive the reader.
    CByteReader(const uint8_t* data, size_t size, size_t position = 0)
        : data_(data), size_(size), position_(position <= size ? position : size) {}

    // Reads one big-endian number of T's width into *value.
    template <typename T>
    [[nodiscard]] bool ReadNumber(T* value) {
        static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
        if (Remaining() < sizeof(T)) return false;
        ReverseBytes(value, data_ + position_, sizeof(T));
        position_ += sizeof(T);
        return true;
    }

    // Copies `length` raw bytes, unconverted, to out.
    [[nodiscard]] bool ReadBytes(void* out, size_t length) {
        if (Remaining() < length) return false;
        if (length != 0) std::memcpy(out, data_ + position_, length);
        position_ += length;
        return true;
    }

    // Points *view at the next `length` bytes without copying them (borrowed from the buffer).
    [[nodiscard]] bool ViewBytes(const uint8_t** view, size_t length) {
        if (Remaining() < length) return false;
        *view = data_ + position_;
        position_ += length;
        return true;
    }

    [[nodiscard]] bool Seek(size_t position) {
        if (position > size_) return false;
        position_ = position;
        return true;
    }

    size_t Position() const { return position_; }
    size_t Remaining() const { return size_ - position_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t position_;
};

// The matching writer over a zero-filled buffer: big-endian numbers and raw bytes at given
// offsets, each refused (answer false, nothing written) when it would not fit.
class CByteWriter {
  public:
    // Borrows `size` bytes at `data`; they must outlive the writer.
    CByteWriter(uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <typename T>
    [[nodiscard]] bool WriteNumberAt(size_t offset, T value) {
        static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
        if (!IsRangeInside(offset, sizeof(T), size_)) return false;
        ReverseBytes(data_ + offset, &value, sizeof(T));
        return true;
    }

    [[nodiscard]] bool WriteBytesAt(size_t offset, const void* bytes, size_t length) {
        if (!IsRangeInside(offset, length, size_)) return false;
        if (length != 0) std::memcpy(data_ + offset, bytes, length);
        return true;
    }

    size_t Size() const { return size_; }

  private:
    uint8_t* data_;
    size_t size_;
};

}  // namespace tovrel
