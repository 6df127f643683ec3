#pragma once
// Whether a Windows test runs under Wine, for the tests that skip where Wine differs from
// Windows (with the reason).

#include <windows.h>

namespace tovrel {

inline bool RunsUnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

}  // namespace tovrel
