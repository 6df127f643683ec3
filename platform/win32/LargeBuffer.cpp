#include "platform/LargeBuffer.h"

namespace tovrel {

// Large pages on Windows need a privilege ordinary users lack; plain pages it is.
void ResizeZeroFilled(std::vector<uint8_t>* buffer, size_t size) {
    std::vector<uint8_t>().swap(*buffer);
    buffer->resize(size, 0);
}

}  // namespace tovrel
