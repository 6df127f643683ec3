/*
 * Converts the manifest's bytes to UTF-8 and names the encoding they were in. Bytes with a NUL are
 * refused first; a byte-order mark then commits the text to UTF-8, and without one UTF-8 is tried
 * before code page 932. A refusal names the line where decoding stopped.
 */
#include "package/ManifestText.h"

#include <algorithm>

#include "platform/TextEncoding.h"

namespace tovrel {

namespace {

constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// The line, from 1, that holds the byte at `offset`.
size_t LineOf(std::span<const uint8_t> bytes, size_t offset) {
    return 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

int Refuse(std::span<const uint8_t> bytes, size_t offset, const char* why, std::string* failure) {
    *failure = "line " + std::to_string(LineOf(bytes, offset)) + ": " + why;
    return 0;
}

}  // namespace

int CManifestText::Decode(std::span<const uint8_t> bytes, ManifestText* text,
                          std::string* failure) {
    // This also refuses UTF-16 text with ASCII characters in it, as those carry a zero byte.
    if (auto nul = std::find(bytes.begin(), bytes.end(), 0); nul != bytes.end()) {
        return Refuse(bytes, static_cast<size_t>(nul - bytes.begin()), "holds a NUL byte", failure);
    }
    std::string utf8;
    size_t utf8Failure = 0;
    if (bytes.size() >= sizeof kByteOrderMark &&
        std::equal(std::begin(kByteOrderMark), std::end(kByteOrderMark), bytes.begin())) {
        if (!ConvertToUtf8(bytes.subspan(sizeof kByteOrderMark), TextEncoding::Utf8, &utf8,
                           &utf8Failure)) {
            // The failure offset counts from after the mark, so the mark's length is added back.
            return Refuse(bytes, sizeof kByteOrderMark + utf8Failure,
                          "is not UTF-8, yet the file begins with the UTF-8 byte-order mark",
                          failure);
        }
        *text = {std::move(utf8), "UTF-8 with byte-order mark"};
        return 1;
    }
    // Plain ASCII passes here and is therefore reported as UTF-8.
    if (ConvertToUtf8(bytes, TextEncoding::Utf8, &utf8, &utf8Failure)) {
        *text = {std::move(utf8), "UTF-8"};
        return 1;
    }
    size_t shiftJisFailure = 0;
    if (ConvertToUtf8(bytes, TextEncoding::CodePage932, &utf8, &shiftJisFailure)) {
        *text = {std::move(utf8), "Shift-JIS (code page 932)"};
        return 1;
    }
    // The attempt that got further decides the line: failures at 40 and 900 report the line of
    // byte 900.
    return Refuse(bytes, std::max(utf8Failure, shiftJisFailure),
                  "is neither UTF-8 nor Shift-JIS (code page 932)", failure);
}

int CManifestText::IsUtf8Text(std::string_view text) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()),
                                         text.size());
    std::string converted;
    size_t badOffset = 0;
    return std::find(bytes.begin(), bytes.end(), 0) == bytes.end() &&
           ConvertToUtf8(bytes, TextEncoding::Utf8, &converted, &badOffset);
}

}  // namespace tovrel
