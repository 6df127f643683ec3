#pragma once
// Reading text from the registry, for the win32 implementations that ask the system where it
// keeps things. Only the win32 implementations include this.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tovrel {

// The text of every value of the key `path` under `root` that holds text (REG_SZ, or
// REG_EXPAND_SZ with its environment variables expanded), in the registry's order, without the
// values' names. Empty texts, values of other types and values that change while they are read
// are left out; a key that cannot be opened gives an empty list.
std::vector<std::wstring> ReadRegistryTexts(HKEY root, const std::wstring& path);

// The text of the value `name` of the key `path` under `root`, expanded as above; empty when
// the key or the value is missing, or the value holds no text.
std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& path,
                                             const std::wstring& name);

// The strings of the REG_MULTI_SZ value `name` of the key `path` under `root`, empty ones within
// included: an empty list when the key or the value is missing; nothing when the value is of
// another type or cannot be read.
std::optional<std::vector<std::wstring>> ReadRegistryMultiText(HKEY root, const std::wstring& path,
                                                               const std::wstring& name);

// The names of the subkeys of the key `path` under `root` (`path` may be empty: the root
// itself), in the registry's order; empty when the key cannot be opened.
std::vector<std::wstring> ReadRegistrySubkeyNames(HKEY root, const std::wstring& path);

}  // namespace tovrel
