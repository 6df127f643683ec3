#pragma once
// A 128-bit digest of a stream of bytes (XXH3-128), fed a piece at a time. The one place that
// knows which hash the program uses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace tovrel {

// The hash, as the font maker's tool names it.
inline constexpr std::string_view kDigest128Name = "XXH3-128";

// A digest in its canonical form: 16 bytes, most significant first.
using Digest128Bytes = std::array<uint8_t, 16>;

class CDigest128 {
  public:
    CDigest128();
    ~CDigest128();
    CDigest128(const CDigest128&) = delete;
    CDigest128& operator=(const CDigest128&) = delete;

    // Adds `bytes` to the stream.
    void Update(std::span<const uint8_t> bytes);

    // Adds `count` zero bytes to the stream.
    void UpdateZeros(uint64_t count);

    // The digest of everything added so far; more may be added afterwards.
    Digest128Bytes Finish() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The digest of `bytes` alone.
Digest128Bytes ComputeDigest128(std::span<const uint8_t> bytes);

}  // namespace tovrel
