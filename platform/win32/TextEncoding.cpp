#include "platform/TextEncoding.h"

#include <windows.h>

#include <climits>

#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

constexpr UINT kShiftJisCodePage = 932;

UINT CodePageOf(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? CP_UTF8 : kShiftJisCodePage;
}

// `text` in `codePage` as UTF-16; false when a sequence is invalid or the text ends inside a
// character.
bool ToWide(UINT codePage, std::span<const uint8_t> text, std::wstring* wide) {
    if (text.size() > INT_MAX) return false;
    const char* bytes = reinterpret_cast<const char*>(text.data());
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (length <= 0) return false;
    wide->assign(static_cast<size_t>(length), L'\0');
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, size, wide->data(), length) ==
           length;
}

// The bytes of the character that starts with `lead`, as far as its first byte tells.
size_t CharacterLength(UINT codePage, uint8_t lead) {
    if (codePage == kShiftJisCodePage) return IsDBCSLeadByteEx(codePage, lead) ? 2 : 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return lead >= 0xC0 ? 2 : 1;
}

// The offset of the first character of `text` that does not convert on its own.
size_t FirstBadOffset(UINT codePage, std::span<const uint8_t> text) {
    std::wstring ignored;
    size_t offset = 0;
    while (offset < text.size()) {
        const size_t length = CharacterLength(codePage, text[offset]);
        if (offset + length > text.size() ||
            !ToWide(codePage, text.subspan(offset, length), &ignored)) {
            return offset;
        }
        offset += length;
    }
    return offset;
}

}  // namespace

int ConvertToUtf8(std::span<const uint8_t> text, TextEncoding encoding, std::string* utf8,
                  size_t* badOffset) {
    if (text.empty()) {
        utf8->clear();
        return 1;
    }
    const UINT codePage = CodePageOf(encoding);
    std::wstring wide;
    if (!ToWide(codePage, text, &wide)) {
        *badOffset = FirstBadOffset(codePage, text);
        return 0;
    }
    *utf8 = Utf8FromWide(wide);
    return 1;
}

}  // namespace tovrel
