/*
 * Turns UTF-8 into lines measured in terminal cells. LayOutText decodes the whole text, splits it
 * at line feeds and hands each piece to WrapLine, which sums character widths and cuts or wraps.
 * Widths come from wcwidth, so the process locale must be set to UTF-8 before anything is
 * measured.
 */
#include "ui/toolkit/terminal/TextCells.h"

#include <cwchar>

namespace tovrel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot start
// one.
size_t SequenceLength(unsigned char lead) {
    // C0 and C1 could only start overlong forms of ASCII, and leads above F4 would pass U+10FFFF.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Breaks one line of text (no line breaks in it) into `out`.
void WrapLine(const std::u32string& line, int width, bool wrap, std::vector<CellLine>& out) {
    CellLine current;
    size_t lastSpace = std::u32string::npos;  // in current.text
    for (char32_t c : line) {
        const int cells = CellWidth(c);
        if (current.width + cells > width) {
            if (!wrap) break;
            CellLine rest;
            // With width 5, "ab cde" overflows at 'e': "ab" is finished, and "cd" moves on to be
            // joined by the 'e'. When the overflowing character is itself a space, the words
            // before it fit whole and stay.
            if (lastSpace != std::u32string::npos && c != U' ') {
                rest.text = current.text.substr(lastSpace + 1);
                current.text.resize(lastSpace);
            }
            current.width = CellWidth(current.text);
            rest.width = CellWidth(rest.text);
            out.push_back(std::move(current));
            current = std::move(rest);
            lastSpace = std::u32string::npos;
            if (c == U' ') continue;  // a space at a break is not carried over
        }
        if (c == U' ') lastSpace = current.text.size();
        current.text.push_back(c);
        current.width += cells;
    }
    // Also reached with nothing collected, so a blank line in the text keeps its row.
    out.push_back(std::move(current));
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = SequenceLength(lead);
        bool valid = length != 0 && i + length <= text.size();
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (valid && length > 1) {
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            // Rejects overlong forms, surrogates and values past Unicode's end: E0 80 80 decodes
            // to 0, below the 0x800 that three bytes require.
            valid = c >= least[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        }
        decoded.push_back(valid ? c : kReplacement);
        // After a bad sequence only one byte is skipped, so C3 41 gives U+FFFD and then 'A'.
        i += valid ? length : 1;
    }
    return decoded;
}

int CellWidth(char32_t c) {
    const int width = wcwidth(static_cast<wchar_t>(c));
    return width < 0 ? 0 : width;
}

int CellWidth(std::u32string_view text) {
    int width = 0;
    for (char32_t c : text) width += CellWidth(c);
    return width;
}

std::vector<CellLine> LayOutText(std::string_view text, int width, bool wrap) {
    std::vector<CellLine> lines;
    if (width <= 0) return lines;
    std::u32string line;
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            WrapLine(line, width, wrap, lines);
            line.clear();
        } else if (c != U'\r') {
            line.push_back(c);
        }
    }
    WrapLine(line, width, wrap, lines);
    return lines;
}

}  // namespace tovrel
