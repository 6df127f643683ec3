/*
 * Writes and reads the digest file that accompanies a patch, and formats its name and hash as
 * text. Encoding sizes the buffer up front and writes at fixed offsets; decoding runs one reader
 * forward through the 32-byte start and, for version 2, on into ReadIdentity. The two narrower
 * decoders go through DecodeRevisedFontSumFile, so a file it refuses yields neither digest nor
 * identity. The layout is spelled out on both the writing and the reading side, which must change
 * together.
 */
#include "package/RevisedFontSum.h"

#include <algorithm>

#include "fontmodel/ByteReader.h"

namespace tovrel {

namespace {

constexpr size_t kIdentityStart = kRevisedFontSumSize;

void WriteIdentity(const ReleaseIdentity& identity, CByteWriter* writer) {
    size_t at = kIdentityStart;
    // The caller sized the buffer for every table, so every write succeeds.
    [[maybe_unused]] bool written =
        writer->WriteNumberAt(at, identity.searchRange) &&
        writer->WriteNumberAt(at + 2, identity.entrySelector) &&
        writer->WriteNumberAt(at + 4, identity.rangeShift) &&
        writer->WriteNumberAt(at + 6, static_cast<uint16_t>(identity.tables.size()));
    // Entries start at 32 + 8 = 40 and advance by 24, so the second table's entry stands at 64.
    at += kIdentityHeaderSize;
    for (const TableIdentity& table : identity.tables) {
        written = writer->WriteBytesAt(at, table.tag.data(), table.tag.size()) &&
                  writer->WriteNumberAt(at + 4, table.length) &&
                  writer->WriteBytesAt(at + 8, table.digest.data(), table.digest.size());
        at += kIdentityTableEntrySize;
    }
}

// The identity that follows the first 32 bytes of a version 2 file, read by `reader`;
// nothing when the file's length is not that of the N tables it announces.
std::optional<ReleaseIdentity> ReadIdentity(CByteReader* reader) {
    ReleaseIdentity identity;
    uint16_t count = 0;
    // The bytes left must match the announced count exactly before the table list is allocated: N
    // = 3 needs 72 more bytes, a file of 112 in all. A longer file is refused like a shorter one.
    if (!reader->ReadNumber(&identity.searchRange) ||
        !reader->ReadNumber(&identity.entrySelector) || !reader->ReadNumber(&identity.rangeShift) ||
        !reader->ReadNumber(&count) ||
        reader->Remaining() != size_t{count} * kIdentityTableEntrySize) {
        return std::nullopt;
    }
    identity.tables.resize(count);
    for (TableIdentity& table : identity.tables) {
        // The length is checked, so every read succeeds.
        [[maybe_unused]] const bool read =
            reader->ReadBytes(table.tag.data(), table.tag.size()) &&
            reader->ReadNumber(&table.length) &&
            reader->ReadBytes(table.digest.data(), table.digest.size());
    }
    return identity;
}

}  // namespace

std::vector<uint8_t> EncodeRevisedFontSum(const RevisedFontDigest& digest,
                                          const std::optional<ReleaseIdentity>& oldRelease) {
    // An identity of two tables makes 32 + 8 + 2 × 24 = 88 bytes. WriteIdentity depends on this
    // sum, since a failed write is not acted on.
    const size_t size = oldRelease ? kIdentityStart + kIdentityHeaderSize +
                                         kIdentityTableEntrySize * oldRelease->tables.size()
                                   : kRevisedFontSumSize;
    std::vector<uint8_t> bytes(size, 0);
    CByteWriter writer(bytes.data(), bytes.size());
    // The presence of an identity selects the version, even when its table list is empty: that
    // gives a 40-byte version 2 file, which ReadIdentity accepts.
    [[maybe_unused]] const bool written =
        writer.WriteBytesAt(0, kRevisedFontSumMagic.data(), kRevisedFontSumMagic.size()) &&
        writer.WriteNumberAt(4, oldRelease ? kIdentitySumVersion : kRevisedFontSumVersion) &&
        writer.WriteNumberAt(6, kRevisedFontSumAlgorithm) &&
        writer.WriteNumberAt(8, digest.length) &&
        writer.WriteBytesAt(16, digest.hash.data(), digest.hash.size());
    if (oldRelease) WriteIdentity(*oldRelease, &writer);
    return bytes;
}

std::optional<RevisedFontSum> DecodeRevisedFontSumFile(std::span<const uint8_t> bytes,
                                                       std::string* reason) {
    // The size test must come first: the comparison takes four bytes from the input without
    // checking where it ends.
    if (bytes.size() < kRevisedFontSumSize ||
        !std::equal(kRevisedFontSumMagic.begin(), kRevisedFontSumMagic.end(), bytes.begin())) {
        *reason = "is not a revised-font digest file (32 bytes or more beginning with \"TVSM\")";
        return std::nullopt;
    }
    // The reader starts after the magic, at 4; the fields below take 2 + 2 + 8 + 16 bytes and
    // leave it at 32, where ReadIdentity has to start.
    CByteReader reader(bytes.data(), bytes.size(), kRevisedFontSumMagic.size());
    uint16_t version = 0, algorithm = 0;
    RevisedFontSum sum;
    // The size is checked, so every read succeeds.
    [[maybe_unused]] const bool read =
        reader.ReadNumber(&version) && reader.ReadNumber(&algorithm) &&
        reader.ReadNumber(&sum.revised.length) &&
        reader.ReadBytes(sum.revised.hash.data(), sum.revised.hash.size());
    if ((version != kRevisedFontSumVersion && version != kIdentitySumVersion) ||
        algorithm != kRevisedFontSumAlgorithm) {
        *reason = "is a digest file of version " + std::to_string(version) + ", algorithm " +
                  std::to_string(algorithm) + "; this program reads versions 1 and 2, algorithm 1";
        return std::nullopt;
    }
    if (version == kRevisedFontSumVersion && bytes.size() != kRevisedFontSumSize) {
        *reason = "is a digest file of version 1 that is not 32 bytes long";
        return std::nullopt;
    }
    if (version == kIdentitySumVersion) {
        sum.oldRelease = ReadIdentity(&reader);
        if (!sum.oldRelease) {
            *reason = "is a digest file of version 2 whose length does not fit its tables";
            return std::nullopt;
        }
    }
    return sum;
}

std::optional<RevisedFontDigest> DecodeRevisedFontSum(std::span<const uint8_t> bytes,
                                                      std::string* reason) {
    // A version 2 file whose length does not fit its tables gives no digest here either, although
    // the digest was already read.
    std::optional<RevisedFontSum> sum = DecodeRevisedFontSumFile(bytes, reason);
    if (!sum) return std::nullopt;
    return sum->revised;
}

std::optional<ReleaseIdentity> DecodeReleaseIdentity(std::span<const uint8_t> bytes) {
    std::string reason;
    std::optional<RevisedFontSum> sum = DecodeRevisedFontSumFile(bytes, &reason);
    if (!sum) return std::nullopt;
    // Empty for a version 1 file too, so the caller cannot tell that case from a refused file.
    return sum->oldRelease;
}

std::string RevisedFontSumPath(const std::string& patchPath) {
    return patchPath + std::string(kRevisedFontSumSuffix);
}

std::string RevisedFontDigestHex(const RevisedFontDigest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest.hash) {
        // High half first, with zeros kept: byte 0x3f becomes "3f" and 0x05 becomes "05".
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

std::string DescribeRevisedFontDigest(const RevisedFontDigest& digest) {
    return std::string(kDigest128Name) + ' ' + RevisedFontDigestHex(digest);
}

}  // namespace tovrel
