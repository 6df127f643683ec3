#include "platform/ExecutablePath.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// `path` without the "\\?\" that a program started through a long path may carry: the form
// callers print and compare.
std::wstring_view WithoutLongPrefix(std::wstring_view path) {
    constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
    if (path.starts_with(kLongPrefix) && !path.starts_with(L"\\\\?\\UNC\\")) {
        path.remove_prefix(kLongPrefix.size());
    }
    return path;
}

}  // namespace

std::string GetExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A full buffer means the name may have been cut short.
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(WithoutLongPrefix(path));
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace tovrel
