#pragma once
// A text's bytes as a byte vector, for the tests that build files and resources from text.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tovrel {

inline std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace tovrel
