#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "package/RevisedFontSum.h"
#include "support/ByteVectorBuilder.h"

namespace tovrel {

namespace {

const SRevisedFontDigest kDigest = {0x0123456789,
                                    {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
                                     0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F}};

std::vector<uint8_t> SumFile(uint16_t version, uint16_t algorithm) {
    return CByteVectorBuilder()
        .Text("TVSM")                                            // magic
        .U16(version)                                            // version
        .U16(algorithm)                                          // algorithm
        .U32s({0x01, 0x23456789})                                // length, 8 bytes
        .U32s({0x10111213, 0x14151617, 0x18191A1B, 0x1C1D1E1F})  // digest
        .Build();
}

TEST(RevisedFontSumTest, FileHoldsMagicVersionAlgorithmLengthAndDigest) {
    EXPECT_EQ(EncodeRevisedFontSum(kDigest), SumFile(1, 1));
    std::string reason;
    EXPECT_EQ(DecodeRevisedFontSum(SumFile(1, 1), &reason), kDigest);
    EXPECT_EQ(DescribeRevisedFontDigest(kDigest), "XXH3-128 101112131415161718191a1b1c1d1e1f");
    EXPECT_EQ(RevisedFontSumPath("out/Sans.pa"), "out/Sans.pa.sum");
}

TEST(RevisedFontSumTest, ReaderRefusesOtherFiles) {
    std::vector<uint8_t> shorter = SumFile(1, 1);
    shorter.pop_back();
    std::vector<uint8_t> longer = SumFile(1, 1);
    longer.push_back(0);
    std::vector<uint8_t> otherMagic = SumFile(1, 1);
    otherMagic[0] = 'Q';
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    const std::string notSum =
        "is not a revised-font digest file (32 bytes beginning with \"TVSM\")";
    const Case cases[] = {
        {"empty", {}, notSum},
        {"one byte short", shorter, notSum},
        {"one byte long", longer, notSum},
        {"other magic", otherMagic, notSum},
        {"version 2", SumFile(2, 1),
         "is a digest file of version 2, algorithm 1; this program reads version 1, algorithm 1"},
        {"algorithm 0", SumFile(1, 0),
         "is a digest file of version 1, algorithm 0; this program reads version 1, algorithm 1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::string reason;
        EXPECT_FALSE(DecodeRevisedFontSum(each.bytes, &reason));
        EXPECT_EQ(reason, each.reason);
    }
}

}  // namespace

}  // namespace tovrel
