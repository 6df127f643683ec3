#pragma once
// The file that carries a patch's revised-font digest (RevisedFontDigest) and, from version 2
// on, the identity of the old release the patch applies to (ReleaseIdentity), beside the
// patch, named after it with ".sum" added ("ExampleSans-Regular.pa.sum"), and embedded with it
// as a resource of its own type (kSumResourceType) under the patch's id. Numbers big-endian:
//
//   offset  size  field
//        0     4  magic "TVSM"
//        4     2  version: 1 (32 bytes, no identity) or 2
//        6     2  algorithm, 1: XXH3-128 of the revised file with its per-copy bytes zeroed,
//                 and of each old table's identity bytes (fontmodel/ReleaseIdentity.h)
//        8     8  length of the revised file in bytes
//       16    16  the digest, most significant byte first
// Version 2 goes on with the old release's identity:
//       32     2  searchRange of its offset table
//       34     2  entrySelector
//       36     2  rangeShift
//       38     2  N, the number of its tables
//       40  24×N  one entry per table, in directory order:
//                   0   4  tag
//                   4   4  length of the table
//                   8  16  digest of its identity bytes

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fontmodel/ReleaseIdentity.h"
#include "fontmodel/RevisedFontDigest.h"

namespace tovrel {

inline constexpr size_t kRevisedFontSumSize = 32;  // of version 1, and of every version's start
inline constexpr std::string_view kRevisedFontSumMagic = "TVSM";
// The version that carries no identity, and the one the tool writes.
inline constexpr uint16_t kRevisedFontSumVersion = 1;
inline constexpr uint16_t kIdentitySumVersion = 2;
inline constexpr size_t kIdentityHeaderSize = 8;       // the search fields and N
inline constexpr size_t kIdentityTableEntrySize = 24;  // one table's entry
inline constexpr uint16_t kRevisedFontSumAlgorithm = 1;
// Added to a patch's file name to name its digest file.
inline constexpr std::string_view kRevisedFontSumSuffix = ".sum";

// Why an old release gets no identity (ComputeReleaseIdentity), for the font maker.
inline constexpr std::string_view kNoReleaseIdentity =
    "has no identity: its table directory, a table, 'head' or 'name' does not read";

// What a digest file carries.
struct RevisedFontSum {
    RevisedFontDigest revised;
    std::optional<ReleaseIdentity> oldRelease;  // from version 2 on

    bool operator==(const RevisedFontSum&) const = default;
};

// The file's bytes: version 2 with the old release's identity, version 1 without one.
std::vector<uint8_t> EncodeRevisedFontSum(
    const RevisedFontDigest& digest,
    const std::optional<ReleaseIdentity>& oldRelease = std::nullopt);

// What `bytes` carry. Nothing, with *reason (a short text), when they are not a digest file of
// version 1 or 2 and algorithm 1, or a version 2 file's length is not that of its N tables.
std::optional<RevisedFontSum> DecodeRevisedFontSumFile(std::span<const uint8_t> bytes,
                                                       std::string* reason);

// The revised-font digest that `bytes` carry, as DecodeRevisedFontSumFile reads it.
std::optional<RevisedFontDigest> DecodeRevisedFontSum(std::span<const uint8_t> bytes,
                                                      std::string* reason);

// The old release's identity that the digest file `bytes` carries: nothing when it is a
// version 1 file or does not read.
std::optional<ReleaseIdentity> DecodeReleaseIdentity(std::span<const uint8_t> bytes);

// The name of the digest file of the patch at `patchPath`.
std::string RevisedFontSumPath(const std::string& patchPath);

// The digest's 16 bytes as 32 lower-case hexadecimal digits.
std::string RevisedFontDigestHex(const RevisedFontDigest& digest);

// For people: the hash's name and the digest in hexadecimal, "XXH3-128 3f2a...e1".
std::string DescribeRevisedFontDigest(const RevisedFontDigest& digest);

}  // namespace tovrel
