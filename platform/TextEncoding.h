#pragma once
// Converting text to UTF-8, for the font maker's tool, which reads manifests written in
// Shift-JIS as well as in UTF-8.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tovrel {

enum class TextEncoding {
    Utf8,         // UTF-8, taken as it is once every sequence is valid
    CodePage932,  // Shift-JIS as Windows defines it (code page 932)
};

// Converts `text` from `encoding` to UTF-8. Answers 1 with *utf8 filled. Answers 0 when a byte
// sequence is not valid in `encoding` (or the text ends inside a character), with *badOffset the
// offset of the first byte that does not convert; *utf8 is then left as it was.
[[nodiscard]] int ConvertToUtf8(std::span<const uint8_t> text, TextEncoding encoding,
                                std::string* utf8, size_t* badOffset);

}  // namespace tovrel
