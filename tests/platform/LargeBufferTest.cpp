#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/LargeBuffer.h"

namespace tovrel {

TEST(LargeBufferTest, HoldsTheSizeInZerosWhateverItHeldBefore) {
    for (size_t size : {size_t{0}, size_t{5}, size_t{2} << 20, (size_t{5} << 20) + 3}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> buffer(1000, 0xAB);
        ResizeZeroFilled(&buffer, size);
        ASSERT_EQ(buffer.size(), size);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0; }));
    }
}

}  // namespace tovrel
