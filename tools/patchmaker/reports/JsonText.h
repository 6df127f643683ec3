#pragma once
// Strings as JSON string literals, for the tool's --json output.

#include <string>
#include <string_view>

namespace tovrel {

// Raw bytes, such as a patch's font name field: bytes above ASCII read as Latin-1.
std::string JsonByteString(std::string_view bytes);

// UTF-8 text, such as a manifest's values: kept as it is, with quotes, backslashes and
// control characters escaped.
std::string JsonTextString(std::string_view text);

}  // namespace tovrel
