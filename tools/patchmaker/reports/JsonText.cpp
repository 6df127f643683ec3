#include "tools/patchmaker/reports/JsonText.h"

#include <cstdio>

namespace tovrel {

namespace {

std::string Escaped(std::string_view bytes, bool latin1) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || (latin1 && c > 0x7F)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

std::string JsonByteString(std::string_view bytes) {
    return Escaped(bytes, true);
}

std::string JsonTextString(std::string_view text) {
    return Escaped(text, false);
}

}  // namespace tovrel
