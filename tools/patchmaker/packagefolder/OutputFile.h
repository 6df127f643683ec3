#pragma once
// Writes a whole output file so that it is never seen half-written: the bytes go to a new
// temporary file beside the output, which then replaces the output in one step.

#include <cstdint>
#include <span>
#include <string>

namespace tovrel {

// Writes `bytes` to `path`, replacing any file of that name. Answers 1 on success. On
// failure answers 0, sets *reason to a short text (without the path), and leaves `path`
// as it was and no temporary file behind.
[[nodiscard]] int WriteOutputFile(const std::string& path, std::span<const uint8_t> bytes,
                                  std::string* reason);

}  // namespace tovrel
