/*
 * Copies a registry value's type and bytes on construction and writes them back on destruction,
 * whoever changed the value in between. Set and SetText write through a key opened for that call
 * alone, and Set notes whether it had to make the key, which the destructor then deletes after
 * restoring the value.
 */
#include "support/win32/RegistryValueGuard.h"

#include <utility>

#include "platform/win32/RegistryReading.h"

namespace tovrel {

namespace {

// Asks for the size first, then for the data. RRF_NOEXPAND keeps the variables in a REG_EXPAND_SZ
// as written, so that the original text is restored and not its expansion.
std::optional<std::pair<DWORD, std::vector<BYTE>>> ReadValue(HKEY root, const std::wstring& path,
                                                             const std::wstring& name) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegGetValueW(root, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::vector<BYTE> data(size);
    if (RegGetValueW(root, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                     data.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The second call reports the bytes really copied, which can be fewer than the first one asked
    // room for.
    data.resize(size);
    return std::make_pair(type, std::move(data));
}

}  // namespace

CRegistryValueGuard::CRegistryValueGuard(HKEY root, std::wstring path, std::wstring name)
    : root_(root), path_(std::move(path)), name_(std::move(name)) {
    saved_ = ReadValue(root_, path_, name_);
}

CRegistryValueGuard::~CRegistryValueGuard() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, path_.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        if (saved_) {
            RegSetValueExW(key, name_.c_str(), 0, saved_->first, saved_->second.data(),
                           static_cast<DWORD>(saved_->second.size()));
        } else {
            // There was no value at the start, so one made since is removed.
            RegDeleteValueW(key, name_.c_str());
        }
        RegCloseKey(key);
    }
    if (madeKey_) RegDeleteKeyW(root_, path_.c_str());
}

bool CRegistryValueGuard::Set(DWORD type, const std::vector<BYTE>& data) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
        return false;
    }
    if (disposition == REG_CREATED_NEW_KEY) madeKey_ = true;
    const LSTATUS status =
        RegSetValueExW(key, name_.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool CRegistryValueGuard::SetText(const std::wstring& text, DWORD type) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // The size counts the terminating null, as the registry expects of strings: "ab" gives (2 + 1)
    // * 2 = 6 bytes.
    return Set(type, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t)));
}

std::vector<std::wstring> CRegistryValueGuard::ReadMultiText() const {
    return ReadRegistryMultiText(root_, path_, name_).value_or(std::vector<std::wstring>{});
}

}  // namespace tovrel
