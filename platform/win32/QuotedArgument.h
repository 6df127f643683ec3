#pragma once
// Command lines for new processes. Only the win32 implementations and Windows tests use it.

#include <string>

namespace tovrel {

// `argument` as the C runtime's command-line parser of the new program gives it back: as it is
// when it holds no blank or quote, else quoted, where backslashes are literal except before a
// quote, where they are doubled.
std::wstring QuotedArgument(const std::wstring& argument);

}  // namespace tovrel
