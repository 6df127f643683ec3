#include "package/RevisedFontSum.h"

#include <algorithm>

#include "fontmodel/ByteReader.h"

namespace tovrel {

std::vector<uint8_t> EncodeRevisedFontSum(const SRevisedFontDigest& digest) {
    std::vector<uint8_t> bytes(kRevisedFontSumSize, 0);
    CByteWriter writer(bytes.data(), bytes.size());
    [[maybe_unused]] const bool written =
        writer.WriteBytesAt(0, kRevisedFontSumMagic.data(), kRevisedFontSumMagic.size()) &&
        writer.WriteNumberAt(4, kRevisedFontSumVersion) &&
        writer.WriteNumberAt(6, kRevisedFontSumAlgorithm) &&
        writer.WriteNumberAt(8, digest.length) &&
        writer.WriteBytesAt(16, digest.hash.data(), digest.hash.size());
    return bytes;
}

std::optional<SRevisedFontDigest> DecodeRevisedFontSum(std::span<const uint8_t> bytes,
                                                       std::string* reason) {
    if (bytes.size() != kRevisedFontSumSize ||
        !std::equal(kRevisedFontSumMagic.begin(), kRevisedFontSumMagic.end(), bytes.begin())) {
        *reason = "is not a revised-font digest file (32 bytes beginning with \"TVSM\")";
        return std::nullopt;
    }
    CByteReader reader(bytes.data(), bytes.size(), kRevisedFontSumMagic.size());
    uint16_t version = 0, algorithm = 0;
    SRevisedFontDigest digest;
    // The size is checked, so every read succeeds.
    [[maybe_unused]] const bool read = reader.ReadNumber(&version) &&
                                       reader.ReadNumber(&algorithm) &&
                                       reader.ReadNumber(&digest.length) &&
                                       reader.ReadBytes(digest.hash.data(), digest.hash.size());
    if (version != kRevisedFontSumVersion || algorithm != kRevisedFontSumAlgorithm) {
        *reason = "is a digest file of version " + std::to_string(version) + ", algorithm " +
                  std::to_string(algorithm) + "; this program reads version 1, algorithm 1";
        return std::nullopt;
    }
    return digest;
}

std::string RevisedFontSumPath(const std::string& patchPath) {
    return patchPath + std::string(kRevisedFontSumSuffix);
}

std::string RevisedFontDigestHex(const SRevisedFontDigest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest.hash) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

std::string DescribeRevisedFontDigest(const SRevisedFontDigest& digest) {
    return std::string(kDigest128Name) + ' ' + RevisedFontDigestHex(digest);
}

}  // namespace tovrel
