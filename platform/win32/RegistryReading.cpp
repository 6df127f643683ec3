#include "platform/win32/RegistryReading.h"

#include <cwchar>

namespace tovrel {

namespace {

// Registry key names are at most this many characters long.
constexpr DWORD kLongestKeyName = 255;

// An open key, closed when the scope ends; null when it could not be opened.
class COpenKey {
  public:
    COpenKey(HKEY root, const std::wstring& path) {
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~COpenKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    COpenKey(const COpenKey&) = delete;
    COpenKey& operator=(const COpenKey&) = delete;

    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// `text` with its environment variables ("%SystemRoot%") replaced by their values.
std::optional<std::wstring> Expanded(const std::wstring& text) {
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (needed == 0) return std::nullopt;
    std::wstring expanded(needed, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), needed);
    if (written == 0 || written > needed) return std::nullopt;
    expanded.resize(written - 1);
    return expanded;
}

// The text a value of type `type` holds in its `size` bytes at `data`, up to its first NUL (the
// system does not promise one at the end); nothing when the type holds no text.
std::optional<std::wstring> TextOfValue(DWORD type, const BYTE* data, DWORD size) {
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    std::wstring text(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
    text.resize(std::wcslen(text.c_str()));
    if (type == REG_EXPAND_SZ) return Expanded(text);
    return text;
}

// The strings of a REG_MULTI_SZ value's `size` bytes at `data`, each ended by a NUL, and the list
// by one more (the system promises neither).
std::vector<std::wstring> StringsOfMultiText(const BYTE* data, DWORD size) {
    const wchar_t* text = reinterpret_cast<const wchar_t*>(data);
    const size_t length = size / sizeof(wchar_t);
    std::vector<std::wstring> strings;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && text[i] != L'\0') continue;
        if (i > start || i < length) strings.emplace_back(text + start, i - start);
        start = i + 1;
    }
    while (!strings.empty() && strings.back().empty()) strings.pop_back();  // the closing NULs
    return strings;
}

}  // namespace

std::vector<std::wstring> ReadRegistryTexts(HKEY root, const std::wstring& path) {
    COpenKey key(root, path);
    DWORD longestName = 0;
    DWORD largestData = 0;
    if (key.get() == nullptr ||
        RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &longestName, &largestData, nullptr, nullptr) != ERROR_SUCCESS) {
        return {};
    }
    std::vector<wchar_t> name(longestName + 1);
    std::vector<BYTE> data(largestData);
    std::vector<std::wstring> texts;
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        const LSTATUS status = RegEnumValueW(key.get(), index, name.data(), &nameLength, nullptr,
                                             &type, data.data(), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) continue;  // grew since the key was asked: passed over
        std::optional<std::wstring> text = TextOfValue(type, data.data(), dataSize);
        if (text && !text->empty()) texts.push_back(std::move(*text));
    }
    return texts;
}

std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& path,
                                             const std::wstring& name) {
    COpenKey key(root, path);
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (key.get() == nullptr || RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr,
                                                 &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return TextOfValue(type, data.data(), size);
}

std::optional<std::vector<std::wstring>> ReadRegistryMultiText(HKEY root, const std::wstring& path,
                                                               const std::wstring& name) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    const LSTATUS asked =
        RegGetValueW(root, path.c_str(), name.c_str(), RRF_RT_ANY, &type, nullptr, &size);
    if (asked == ERROR_FILE_NOT_FOUND) return std::vector<std::wstring>{};
    if (asked != ERROR_SUCCESS || type != REG_MULTI_SZ) return std::nullopt;
    std::vector<BYTE> data(size);
    if (RegGetValueW(root, path.c_str(), name.c_str(), RRF_RT_REG_MULTI_SZ, &type, data.data(),
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;  // also when it grew meanwhile: asked again next time
    }
    return StringsOfMultiText(data.data(), size);
}

std::vector<std::wstring> ReadRegistrySubkeyNames(HKEY root, const std::wstring& path) {
    COpenKey key(root, path);
    if (key.get() == nullptr) return {};
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[kLongestKeyName + 1] = {};
        DWORD nameLength = kLongestKeyName + 1;
        const LSTATUS status =
            RegEnumKeyExW(key.get(), index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status == ERROR_SUCCESS) names.emplace_back(name, nameLength);
    }
    return names;
}

}  // namespace tovrel
