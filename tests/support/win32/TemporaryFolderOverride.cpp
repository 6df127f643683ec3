/*
 * Swaps TMP for the object's lifetime, keeping the former value as UTF-8.
 */
#include "support/TemporaryFolderOverride.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace tovrel {

// The system takes its temporary path from TMP first.
CTemporaryFolderOverride::CTemporaryFolderOverride(const std::string& folder) : folder_(folder) {
    wchar_t current[32768];
    DWORD length = GetEnvironmentVariableW(L"TMP", current, 32768);
    // On success the length leaves out the null; a length of 32768 or more would mean the buffer
    // was too small.
    if (length > 0 && length < 32768) saved_ = Utf8FromWide(std::wstring_view(current, length));
    SetEnvironmentVariableW(L"TMP", WideFromUtf8(folder).c_str());
}

CTemporaryFolderOverride::~CTemporaryFolderOverride() {
    // A null value deletes the variable.
    SetEnvironmentVariableW(L"TMP", saved_ ? WideFromUtf8(*saved_).c_str() : nullptr);
}

}  // namespace tovrel
