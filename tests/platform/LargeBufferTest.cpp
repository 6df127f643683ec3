#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/LargeBuffer.h"

namespace tovrel {

namespace {

// Resizes a buffer that held as many bytes of 0xAB as it is asked to hold, so that memory used
// before shows when it comes back.
template <typename Buffer>
void ExpectZerosAfterResize(size_t size) {
    Buffer buffer(size, 0xAB);
    ResizeZeroFilled(&buffer, size);
    ASSERT_EQ(buffer.size(), size);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace

TEST(LargeBufferTest, HoldsTheSizeInZerosWhateverItHeldBefore) {
    for (size_t size : {size_t{0}, size_t{5}, size_t{2} << 20, (size_t{5} << 20) + 3}) {
        SCOPED_TRACE(size);
        ExpectZerosAfterResize<std::vector<uint8_t>>(size);
        ExpectZerosAfterResize<CZeroedBuffer>(size);
    }
}

}  // namespace tovrel
