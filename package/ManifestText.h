#pragma once
// A package manifest as the maker wrote it, made the UTF-8 text the program embeds. Makers
// write manifests in UTF-8, with or without a byte-order mark, or in Shift-JIS (code page 932).
// Every reader of a package folder decodes it here: tovrel-patch's (package, verify, info) and,
// through `tovrel-patch resources`, the build's. The rules:
//   1. a NUL byte anywhere is refused;
//   2. a text that begins with the UTF-8 byte-order mark must be UTF-8 after it;
//   3. otherwise a text that is valid UTF-8 is UTF-8;
//   4. otherwise a text that is valid Shift-JIS is converted from it;
//   5. otherwise it is refused, naming the line where the encoding that read further failed.

#include <cstdint>
#include <span>
#include <string>

namespace tovrel {

struct ManifestText {
    std::string utf8;      // the text as the program embeds it: UTF-8, without byte-order mark
    std::string encoding;  // what the maker wrote, for people: "UTF-8", "Shift-JIS", ...
};

class CManifestText {
  public:
    // Answers 1 with *text. Answers 0 with *failure, "line N: <why>", when the bytes are no
    // text in either encoding.
    [[nodiscard]] static int Decode(std::span<const uint8_t> bytes, ManifestText* text,
                                    std::string* failure);

    // 1 when `text` is valid UTF-8 without NUL bytes.
    [[nodiscard]] static int IsUtf8Text(std::string_view text);
};

}  // namespace tovrel
