/*
 * Streams bytes through an XXH3 state held behind a pointer, which keeps the hash library's types
 * out of the header. The constructor resets that state, the update calls feed it, and Finish reads
 * the result without ending the stream.
 */
#include "fontmodel/Digest128.h"

#include <algorithm>

// Header-only: the whole hash is compiled into this file, so nothing is linked and the same
// source builds for every platform.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace tovrel {

struct CDigest128::State {
    XXH3_state_t xxh3;
};

CDigest128::CDigest128() : state_(std::make_unique<State>()) {
    (void)XXH3_128bits_reset(&state_->xxh3);
}

// Defaulted here rather than in the header because unique_ptr can delete State only where the type
// is complete.
CDigest128::~CDigest128() = default;

void CDigest128::Update(std::span<const uint8_t> bytes) {
    (void)XXH3_128bits_update(&state_->xxh3, bytes.data(), bytes.size());
}

void CDigest128::UpdateZeros(uint64_t count) {
    static constexpr std::array<uint8_t, 4096> kZeros{};
    while (count > 0) {
        // Feeds whole blocks, then the rest: a count of 10000 goes in as 4096, 4096 and 1808.
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(count, kZeros.size()));
        Update(std::span<const uint8_t>(kZeros.data(), piece));
        count -= piece;
    }
}

Digest128Bytes CDigest128::Finish() const {
    XXH128_canonical_t canonical;
    // The canonical form gives the same bytes on little-endian and big-endian hosts.
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&state_->xxh3));
    Digest128Bytes digest;
    std::copy(std::begin(canonical.digest), std::end(canonical.digest), digest.begin());
    return digest;
}

Digest128Bytes ComputeDigest128(std::span<const uint8_t> bytes) {
    CDigest128 digest;
    digest.Update(bytes);
    return digest.Finish();
}

}  // namespace tovrel
