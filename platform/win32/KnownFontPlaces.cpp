// The font places of Windows known so far: the system Fonts folder. The per-user Fonts folders
// and the system's lists of installed fonts are not asked yet.

#include "platform/KnownFontPlaces.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

class CWindowsFontPlaces : public CKnownFontPlaces {
  public:
    std::vector<std::string> ListFontFolders() const override {
        wchar_t folder[MAX_PATH + 1] = {};
        const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH + 1);
        if (length == 0 || length > MAX_PATH) return {};
        std::string windows = Utf8FromWide(std::wstring_view(folder, length));
        if (!windows.ends_with('\\')) windows += '\\';
        return {windows + "Fonts\\"};
    }

    std::vector<std::string> ListInstalledFontFiles() const override { return {}; }
};

}  // namespace

std::unique_ptr<CKnownFontPlaces> CreateSystemKnownFontPlaces() {
    return std::make_unique<CWindowsFontPlaces>();
}

}  // namespace tovrel
