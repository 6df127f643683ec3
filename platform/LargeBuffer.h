#pragma once
// Byte buffers of whole font files (tens of megabytes). Touching fresh memory page by page is
// what such a buffer mostly costs; where the system offers large pages for it, they are used.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrel {

// Makes *buffer hold `size` zero bytes (its earlier content is dropped). Throws std::bad_alloc
// like std::vector when the memory cannot be had.
void ResizeZeroFilled(std::vector<uint8_t>* buffer, size_t size);

}  // namespace tovrel
