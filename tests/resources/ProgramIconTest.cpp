// The icon the backends draw: a Windows icon with the four sizes, the same bytes as the
// committed tovrel.ico.
#include <gtest/gtest.h>

#include <vector>

#include "resources/ProgramIcon.h"
#include "resources/ResourceIds.h"
#include "support/FileHelpers.h"

namespace tovrel {

namespace {

// Reads `width` bytes with the lowest first: 28 00 00 00 (hex) gives 40. The index is not checked,
// so the caller makes sure the bytes exist, and `width` may be at most 4 for a 32-bit result.
uint32_t Little(std::span<const uint8_t> bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

TEST(ProgramIconTest, WindowsIconWithTheFourSizes) {
    const std::span<const uint8_t> icon = FindIconResource(IDI_TOVREL);
    // A 6-byte header and four 16-byte entries make 70 bytes; the reads of the entries below rely
    // on it.
    ASSERT_GE(icon.size(), 6u + 4 * 16);
    EXPECT_EQ(Little(icon, 0, 2), 0u);  // reserved
    EXPECT_EQ(Little(icon, 2, 2), 1u);  // an icon, not a cursor
    ASSERT_EQ(Little(icon, 4, 2), 4u);
    const std::vector<uint32_t> sizes = {16, 32, 48, 256};
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        const size_t entry = 6 + 16 * i;
        // The width field is one byte and cannot hold 256, so an icon stores 0 for it.
        const uint32_t width = icon[entry] == 0 ? 256 : icon[entry];
        EXPECT_EQ(width, sizes[i]);
        EXPECT_EQ(Little(icon, entry + 6, 2), 32u);  // bits per pixel
        const uint32_t length = Little(icon, entry + 8, 4);
        const uint32_t offset = Little(icon, entry + 12, 4);
        ASSERT_LE(offset, icon.size());
        // The check before this one keeps the subtraction from wrapping below zero.
        ASSERT_LE(length, icon.size() - offset);
        if (sizes[i] == 256) {
            EXPECT_EQ(Little(icon, offset, 4), 0x474E5089u);  // "\x89PNG"
        } else {
            EXPECT_EQ(Little(icon, offset, 4), 40u);               // BITMAPINFOHEADER
            // The header's height covers both parts one above the other, so the 32-pixel image has
            // 64 here.
            EXPECT_EQ(Little(icon, offset + 8, 4), 2 * sizes[i]);  // image and mask
        }
    }
    // An unknown id gives an empty span.
    EXPECT_TRUE(FindIconResource(IDI_TOVREL + 1).empty());
}

TEST(ProgramIconTest, SameBytesAsTheCommittedIconFile) {
    const std::span<const uint8_t> icon = FindIconResource(IDI_TOVREL);
    EXPECT_EQ(std::vector<uint8_t>(icon.begin(), icon.end()),
              ReadTestFile(std::string(TOVREL_SOURCE_DIR) + "/resources/icon/tovrel.ico"));
}

}  // namespace

}  // namespace tovrel
