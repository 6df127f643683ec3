/*
 * Converts text between UTF-8 and UTF-16 and turns UTF-8 paths into absolute wide ones.
 * Conversions and path resolution ask the system for the length first, then fill a string of that
 * size. Failure comes back as an empty string, which WidePath passes on from either step.
 */
#include "platform/win32/WideText.h"

#include <windows.h>

#include <climits>

namespace tovrel {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

// The absolute form of `path`, resolving ".", ".." and '/' the way the system would.
std::wstring FullPath(const std::wstring& path) {
    // This count includes the closing NUL, while the filling call's count on success leaves it
    // out. So a length of `needed` or more means the result no longer fits, as when the current
    // directory changed in between.
    DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return {};
    full.resize(length);
    return full;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
    // The system call takes an int length and fails on 0. As the length is passed explicitly, no
    // closing NUL is counted or written.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::wstring WidePath(const std::string& path) {
    std::wstring wide = WideFromUtf8(path);
    if (wide.empty()) return {};
    if (wide.starts_with(kLongPrefix) || wide.starts_with(kDevicePrefix)) return wide;
    std::wstring full = FullPath(wide);
    // Must come before the UNC test, since these forms also start with two backslashes: "NUL" can
    // resolve to "\\.\NUL", and "//?/C:/a" to "\\?\C:\a".
    if (full.starts_with(kDevicePrefix) || full.starts_with(kLongPrefix)) return full;
    // Drops the two leading backslashes: "\\server\share\a" becomes "\\?\UNC\server\share\a".
    if (full.starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + full.substr(2);
    // Without this, a failed resolution would return the bare prefix instead of an empty string.
    if (full.empty()) return {};
    return std::wstring(kLongPrefix) + full;
}

}  // namespace tovrel
