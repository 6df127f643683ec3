/*
 * Looks up one key of an INI text per call and hands it back as length-limited text or as a
 * number. Both reads go through FindValue, which gets the text from ReadText and scans it line by
 * line through views into that one string, copying only the value it returns. FindValue keeps an
 * absent key apart from an empty value; ReadString and ReadInt then treat both as missing.
 */
#include "platform/ProfileReader.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/Files.h"

namespace tovrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Bytes outside A to Z pass unchanged, so UTF-8 names compare byte for byte whatever the locale.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// The section name of a "[NAME]" line; a line without the closing bracket names the rest.
std::string_view SectionName(std::string_view line) {
    const auto inner = line.substr(1);
    return TrimBlanks(inner.substr(0, inner.find(']')));
}

}  // namespace

int32_t ParseIntegerLikeAtol(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // 2147483648, one past the int32 maximum, so that a negative number can reach the int32
    // minimum. Capping at every digit also keeps magnitude * 10 far inside int64, however many
    // digits follow.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), kLimit);
    }
    if (negative) return static_cast<int32_t>(-magnitude);
    // The positive side stops one lower: "2147483648" gives 2147483647, while "-2147483648" is
    // kept exactly.
    return static_cast<int32_t>(std::min<int64_t>(magnitude, kLimit - 1));
}

std::string_view CutAtCharacterBoundary(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    auto isContinuation = [&](size_t i) { return (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80; };
    // A UTF-8 character is at most 4 bytes: look back at most 3 continuation bytes.
    size_t cut = maxBytes;
    // text[cut] is the first byte left out, and it exists because the text is longer than
    // maxBytes. With "a" and a 3-byte character cut at 3, bytes 3 and 2 are continuations, so the
    // cut moves to 1 and leaves "a".
    for (int step = 0; step < 3 && cut > 0 && isContinuation(cut); ++step) --cut;
    if (isContinuation(cut)) cut = maxBytes;
    return text.substr(0, cut);
}

// The file's text; nothing when it cannot be read whole (missing, a folder, a read error), which
// gives every caller its default.
std::optional<std::string> CProfileReader::ReadText() const {
    std::vector<uint8_t> bytes;
    uint64_t names = 0;
    const bool read = folder_ != nullptr
                          ? folder_->ReadWholeFile(name_, &bytes, 0, UINT64_MAX, &names) == 1
                          : ReadWholeFile(path_, &bytes) == 1;
    if (!read) return std::nullopt;
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

std::optional<std::string> CProfileReader::FindValue(std::string_view section,
                                                     std::string_view key) const {
    const auto text = ReadText();
    if (!text) return std::nullopt;
    std::string_view rest = *text;
    bool inSection = false;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // TrimBlanks strips only spaces and tabs, so the CR must go first or it would stay in the
        // value.
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = TrimBlanks(line);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            inSection = EqualsIgnoringAsciiCase(SectionName(line), section);
            continue;
        }
        // The first '=' splits the line, so "A=B=C" gives key A the value "B=C".
        const auto equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        if (EqualsIgnoringAsciiCase(TrimBlanks(line.substr(0, equals)), key)) {
            const auto value = TrimBlanks(line.substr(equals + 1));
            // A C string reader stops at the first NUL byte.
            return std::string(value.substr(0, value.find('\0')));
        }
    }
    return std::nullopt;
}

size_t CProfileReader::ReadString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue, size_t bufferSize,
                                  std::string* value) const {
    // A zero bufferSize is handled apart, since subtracting 1 would wrap to a huge limit.
    const size_t maxBytes = bufferSize == 0 ? 0 : bufferSize - 1;
    const auto found = FindValue(section, key);
    if (!found || found->empty()) {
        *value = CutAtCharacterBoundary(defaultValue, maxBytes);
        return 0;
    }
    *value = CutAtCharacterBoundary(*found, maxBytes);
    return value->size();
}

int32_t CProfileReader::ReadInt(std::string_view section, std::string_view key,
                                int32_t defaultValue) const {
    const auto found = FindValue(section, key);
    if (!found || found->empty()) return defaultValue;
    // Text without digits gives 0 here, not defaultValue; "12abc" gives 12.
    return ParseIntegerLikeAtol(*found);
}

}  // namespace tovrel
