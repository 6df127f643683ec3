#pragma once
// Text laid out in terminal cells: UTF-8 decoded into characters, each measured by the width
// the terminal gives it (two cells for Japanese full-width characters, one for ASCII), and
// broken into lines that fit a control.

#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// One line of text ready to draw: its characters and its width in cells.
struct CellLine {
    std::u32string text;
    int width = 0;
};

// The characters of the UTF-8 text `text`; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// The cells the character `c` takes: 2 for wide characters, 0 for combining and control
// characters, else 1. Measured by the terminal's rules for a UTF-8 locale.
int CellWidth(char32_t c);

// The cells `text` takes on one line.
int CellWidth(std::u32string_view text);

// `text` broken into lines of at most `width` cells. LF and CR LF break lines; a CR alone is
// dropped. With `wrap`, a line too long continues on the next line, broken after its last
// space that fits when it has one, else between any two characters (Japanese has no spaces);
// without it, the line is cut at `width`. A zero or negative width gives no lines.
std::vector<CellLine> LayOutText(std::string_view text, int width, bool wrap);

}  // namespace tovrel
