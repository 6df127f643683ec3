// The decoder's column of the one table of manifests: UTF-8 with or without a byte-order mark,
// or Shift-JIS, made the UTF-8 text the program embeds; anything else refused with its line.

#include <gtest/gtest.h>

#include <string>

#include "package/ManifestText.h"
#include "support/ManifestCases.h"
#include "support/TextBytes.h"

namespace tovrel {

namespace {

TEST(ManifestTextTest, DecodesWhatMakersWriteAndRefusesTheRestWithItsLine) {
    for (const ManifestCase& c : ManifestCases()) {
        SCOPED_TRACE(c.name);
        ManifestText text{"kept", "kept"};
        std::string failure;
        const int decoded = CManifestText::Decode(Bytes(c.written), &text, &failure);
        EXPECT_EQ(decoded, c.encodingFault.empty() ? 1 : 0);
        EXPECT_EQ(failure, c.encodingFault);
        EXPECT_EQ(text.utf8, decoded ? c.Text() : "kept");
        EXPECT_EQ(text.encoding, decoded ? c.encoding : "kept");
    }
}

}  // namespace

}  // namespace tovrel
