#pragma once
// One registry value that a test sets, or lets the code under test set, and that is put back as
// it was when the object goes away: its former type and data, or no value at all; a key the
// object made is removed again. Tests run in a Wine prefix of the build's own (scripts/wine-env),
// so nothing they write reaches the machine's registry, and nothing stays in the prefix.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tovrel {

class CRegistryValueGuard {
  public:
    // Remembers the value `name` of the key `path` under `root` (both may be missing).
    CRegistryValueGuard(HKEY root, std::wstring path, std::wstring name);
    ~CRegistryValueGuard();
    CRegistryValueGuard(const CRegistryValueGuard&) = delete;
    CRegistryValueGuard& operator=(const CRegistryValueGuard&) = delete;

    // Sets the value to `data` of type `type` (REG_SZ, REG_EXPAND_SZ or REG_DWORD bytes), making
    // the key when it is missing. False when the system refuses.
    bool Set(DWORD type, const std::vector<BYTE>& data);
    bool SetText(const std::wstring& text, DWORD type = REG_SZ);

    // The strings the value holds now as a REG_MULTI_SZ, empty ones within included; none when
    // it is missing or of another type.
    std::vector<std::wstring> ReadMultiText() const;

  private:
    HKEY root_;
    std::wstring path_;
    std::wstring name_;
    std::optional<std::pair<DWORD, std::vector<BYTE>>> saved_;  // the former type and data
    bool madeKey_ = false;
};

}  // namespace tovrel
