#pragma once
// Text at the boundary with the wide (UTF-16) system interface: the program speaks UTF-8, the
// system UTF-16. Only the win32 implementations include this.

#include <string>
#include <string_view>

namespace tovrel {

// `text` as UTF-16; empty when `text` is not valid UTF-8 (so a bad path names no file).
std::wstring WideFromUtf8(std::string_view text);

// `text` as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

// `path` as the system should be given it: absolute, with '\' separators, and in the "\\?\"
// form that lifts the MAX_PATH limit (for a UNC path, "\\?\UNC\server\share\..."). Device
// paths ("\\.\...") and paths already in that form are kept. Empty when `path` is empty or
// not valid UTF-8.
std::wstring WidePath(const std::string& path);

}  // namespace tovrel
