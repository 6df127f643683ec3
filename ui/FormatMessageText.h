#pragma once
// Message texts from the string table, formatted printf-style: every message the user reads
// is built here.

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// The text of string `id`; empty when the table has no such string.
std::string LoadResourceString(int id);

// Copies `format` into a new string, replacing each %s or %d with the text of the next
// argument and %% with %. A conversion without an argument left gives nothing; any other
// character after % is copied as it stands. Arguments are never read as formats.
std::string FormatText(std::string_view format, std::span<const std::string> arguments);

// One argument's text: a string as it stands (null gives nothing), a number in decimal.
inline std::string FormatArgument(const char* text) {
    return text == nullptr ? "" : text;
}
inline std::string FormatArgument(std::string_view text) {
    return std::string(text);
}
inline std::string FormatArgument(std::integral auto number) {
    return std::to_string(number);
}

// Sets *out to string `id` formatted with `arguments`; a missing string gives an empty text.
template <class... Arguments>
void FormatMessageText(std::string* out, int id, const Arguments&... arguments) {
    const std::vector<std::string> texts = {FormatArgument(arguments)...};
    *out = FormatText(LoadResourceString(id), texts);
}

}  // namespace tovrel
