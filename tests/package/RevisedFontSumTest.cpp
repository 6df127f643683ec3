/*
 * Checks the bytes of the digest file that goes with a revised font, in both directions: encoding
 * must give exactly the bytes built by hand here, and decoding those bytes must give the values
 * back. Version 1 holds the font's length and digest; version 2 appends the identity of the old
 * release. Damaged or unknown files must be refused with an exact reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "package/RevisedFontSum.h"
#include "support/ByteVectorBuilder.h"

namespace tovrel {

namespace {

// The length needs more than 32 bits, so a writer that lost the high half would show. The digest
// bytes all differ, so a swapped or shifted byte shows too.
const RevisedFontDigest kDigest = {0x0123456789,
                                   {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
                                    0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F}};

// The parts add up to 4 + 2 + 2 + 8 + 16 = 32 bytes, the whole of a version 1 file. The length
// goes high word first: 0x0123456789 becomes 0x01 and 0x23456789.
std::vector<uint8_t> SumFile(uint16_t version, uint16_t algorithm) {
    return CByteVectorBuilder()
        .Text("TVSM")                                            // magic
        .U16(version)                                            // version
        .U16(algorithm)                                          // algorithm
        .U32s({0x01, 0x23456789})                                // length, 8 bytes
        .U32s({0x10111213, 0x14151617, 0x18191A1B, 0x1C1D1E1F})  // digest
        .Build();
}

// Two tables: "CFF " of 0x1234 bytes and "name" of 0x56 bytes.
const ReleaseIdentity kIdentity = {
    0x80,
    3,
    0x70,
    {{{'C', 'F', 'F', ' '}, 0x1234, {0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC1}},
     {{'n', 'a', 'm', 'e'}, 0x56, {0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA1}}}};

// Gives kIdentity as bytes: 8 for the four numbers and 4 + 4 + 16 = 24 for each table, 56 in all.
// The count is a parameter so that it can disagree with the two tables that follow.
std::vector<uint8_t> IdentityOf(uint16_t tableCount) {
    return CByteVectorBuilder()
        .U16s({0x80, 3, 0x70})           // searchRange, entrySelector, rangeShift
        .U16(tableCount)                 // N
        .Text("CFF ")                    // tag
        .U32(0x1234)                     // length
        .U32s({0xC0000000, 0, 0, 0xC1})  // digest
        .Text("name")                    // tag
        .U32(0x56)                       // length
        .U32s({0xA0000000, 0, 0, 0xA1})  // digest
        .Build();
}

std::vector<uint8_t> Joined(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RevisedFontSumTest, FileHoldsMagicVersionAlgorithmLengthAndDigest) {
    EXPECT_EQ(EncodeRevisedFontSum(kDigest), SumFile(1, 1));
    std::string reason;
    EXPECT_EQ(DecodeRevisedFontSum(SumFile(1, 1), &reason), kDigest);
    // A version 1 file carries no identity, which is an empty answer here.
    EXPECT_FALSE(DecodeReleaseIdentity(SumFile(1, 1)));
    EXPECT_EQ(DescribeRevisedFontDigest(kDigest), "XXH3-128 101112131415161718191a1b1c1d1e1f");
    EXPECT_EQ(RevisedFontSumPath("out/Sans.pa"), "out/Sans.pa.sum");
}

TEST(RevisedFontSumTest, VersionTwoGoesOnWithTheOldReleasesIdentity) {
    const std::vector<uint8_t> file = Joined(SumFile(2, 1), IdentityOf(2));
    EXPECT_EQ(EncodeRevisedFontSum(kDigest, kIdentity), file);
    std::string reason;
    EXPECT_EQ(DecodeRevisedFontSumFile(file, &reason), (RevisedFontSum{kDigest, kIdentity}));
    // A caller that wants just the digest can read version 2 as well; the identity after it does
    // not get in the way.
    EXPECT_EQ(DecodeRevisedFontSum(file, &reason), kDigest);
    EXPECT_EQ(DecodeReleaseIdentity(file), kIdentity);
}

// Which reason is given depends on the length first. At 31 bytes a file is not taken for a digest
// file at all; at 33 it is, but breaks the fixed length of version 1. A version 2 file with two
// tables is 32 + 56 = 88 bytes, so 87 does not fit, nor do 88 when the count says three, which
// needs 112.
TEST(RevisedFontSumTest, ReaderRefusesOtherFiles) {
    std::vector<uint8_t> shorter = SumFile(1, 1);
    shorter.pop_back();
    std::vector<uint8_t> longer = SumFile(1, 1);
    longer.push_back(0);
    std::vector<uint8_t> identityCut = Joined(SumFile(2, 1), IdentityOf(2));
    identityCut.pop_back();
    std::vector<uint8_t> otherMagic = SumFile(1, 1);
    otherMagic[0] = 'Q';
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    const std::string notSum =
        "is not a revised-font digest file (32 bytes or more beginning with \"TVSM\")";
    const std::string notFitting =
        "is a digest file of version 2 whose length does not fit its tables";
    const Case cases[] = {
        {"empty", {}, notSum},
        {"one byte short", shorter, notSum},
        {"version 1 one byte long", longer,
         "is a digest file of version 1 that is not 32 bytes long"},
        {"other magic", otherMagic, notSum},
        {"version 2 without its identity", SumFile(2, 1), notFitting},
        {"version 2 with a table cut short", identityCut, notFitting},
        {"version 2 announcing a third table", Joined(SumFile(2, 1), IdentityOf(3)), notFitting},
        {"version 3", SumFile(3, 1),
         "is a digest file of version 3, algorithm 1; this program reads versions 1 and 2, "
         "algorithm 1"},
        {"algorithm 0", SumFile(1, 0),
         "is a digest file of version 1, algorithm 0; this program reads versions 1 and 2, "
         "algorithm 1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh string for each case, so that a reason left by the case before cannot pass for
        // this one's.
        std::string reason;
        EXPECT_FALSE(DecodeRevisedFontSum(each.bytes, &reason));
        EXPECT_EQ(reason, each.reason);
    }
}

}  // namespace

}  // namespace tovrel
