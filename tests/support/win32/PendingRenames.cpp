#include "support/win32/PendingRenames.h"

#include "platform/win32/PendingRenames.h"

namespace tovrel {

CPendingRenames::CPendingRenames()
    : lock_(kPendingRenamesLock),
      value_(HKEY_LOCAL_MACHINE, kSessionManagerKey, kPendingRenameValues[0]) {}

bool CPendingRenames::Holds(const std::string& from, const std::string& to) const {
    const std::vector<std::wstring> names = value_.ReadMultiText();
    // Pairs of the file to rename and its new name, marked with '!' when it replaces a file.
    for (size_t i = 0; i + 1 < names.size(); i += 2) {
        if (names[i] == RestartRecordedPath(from) && names[i + 1] == L"!" + RestartRecordedPath(to))
            return true;
    }
    return false;
}

size_t CPendingRenames::NameCount() const {
    return value_.ReadMultiText().size();
}

}  // namespace tovrel
