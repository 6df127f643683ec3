#pragma once
// The file that carries a patch's revised-font digest (SRevisedFontDigest) beside the patch,
// named after it with ".sum" added ("ExampleSans-Regular.pa.sum"), and embedded with it as a
// resource of its own type (kSumResourceType) under the patch's id. 32 bytes, numbers
// big-endian:
//
//   offset  size  field
//        0     4  magic "TVSM"
//        4     2  version, 1
//        6     2  algorithm, 1: XXH3-128 of the revised file with its per-copy bytes zeroed
//        8     8  length of the revised file in bytes
//       16    16  the digest, most significant byte first

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fontmodel/RevisedFontDigest.h"

namespace tovrel {

inline constexpr size_t kRevisedFontSumSize = 32;
inline constexpr std::string_view kRevisedFontSumMagic = "TVSM";
inline constexpr uint16_t kRevisedFontSumVersion = 1;
inline constexpr uint16_t kRevisedFontSumAlgorithm = 1;
// Added to a patch's file name to name its digest file.
inline constexpr std::string_view kRevisedFontSumSuffix = ".sum";

// The file's bytes for `digest`.
std::vector<uint8_t> EncodeRevisedFontSum(const SRevisedFontDigest& digest);

// The digest that `bytes` carry. Nothing, with *reason (a short text), when they are not a
// digest file of this version and algorithm.
std::optional<SRevisedFontDigest> DecodeRevisedFontSum(std::span<const uint8_t> bytes,
                                                       std::string* reason);

// The name of the digest file of the patch at `patchPath`.
std::string RevisedFontSumPath(const std::string& patchPath);

// The digest's 16 bytes as 32 lower-case hexadecimal digits.
std::string RevisedFontDigestHex(const SRevisedFontDigest& digest);

// For people: the hash's name and the digest in hexadecimal, "XXH3-128 3f2a...e1".
std::string DescribeRevisedFontDigest(const SRevisedFontDigest& digest);

}  // namespace tovrel
