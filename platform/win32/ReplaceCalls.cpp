// The Windows calls behind the replacement of a file that other programs may hold, and behind
// the release of the session's copy of a font.

#include "platform/ReplaceCalls.h"

#include <windows.h>

#include <algorithm>

#include "platform/FolderHandle.h"
#include "platform/FolderListing.h"
#include "platform/KnownFontPlaces.h"
#include "platform/win32/PendingRenames.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// More releases than any session makes of one file; it bounds the loop should the system keep
// answering yes.
constexpr int kMostReleases = 64;

// The folder part of `path`, with its final separator.
std::string FolderOf(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The font file at `path` as the session's font table names it: a plain full path (the session
// loads its fonts so), never the "\\?\" form of the file calls.
std::wstring FontResourceName(const std::string& path) {
    std::wstring name = WideFromUtf8(path);
    std::replace(name.begin(), name.end(), L'/', L'\\');
    return name;
}

class CWindowsReplaceCalls : public CReplaceCalls {
  public:
    // MoveFileExW answers the error of the failed rename through GetLastError, the last call
    // RenameReplacing makes.
    uint32_t RenameReplacing(const CFolderHandle& folder, const std::string& from,
                             const std::string& to) const override {
        if (!folder.IsOpen()) return kErrorGenFailure;
        if (folder.RenameReplacing(from, to)) return 0;
        const DWORD error = GetLastError();
        return error != 0 ? error : kErrorGenFailure;
    }

    uint32_t FileAttributes(const CFolderHandle& folder, const std::string& name) const override {
        const std::wstring path = WidePath(folder.FolderPath() + name);
        const DWORD attributes =
            path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
        return attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes;
    }

    int RenameAtRestart(const CFolderHandle& folder, const std::string& from,
                        const std::string& to) const override {
        return folder.RenameAtRestart(from, to);
    }

    // The session loads at its start every font the registry lists (by a name in the system
    // Fonts folder or by a full path) and every font of the user's own Fonts folder.
    bool IsSessionFont(const std::string& path) const override {
        const std::unique_ptr<CKnownFontPlaces> places = CreateSystemKnownFontPlaces();
        const std::vector<std::string> files = places->ListInstalledFontFiles();
        const std::vector<std::string> folders = places->ListFontFolders();
        const std::string folder = FolderOf(path);
        return std::any_of(files.begin(), files.end(),
                           [&](const std::string& file) { return IsSameFileName(file, path); }) ||
               std::any_of(folders.begin(), folders.end(),
                           [&](const std::string& each) { return IsSameFileName(each, folder); });
    }

    // RemoveFontResourceExW takes the font out of the session's font table; the flags must be
    // those it was loaded with, 0 for the fonts the session loads at its start. The session
    // counts how often a file was loaded, and holds it until the count is 0: it is released
    // until the call answers no. A file still in use afterwards (an application keeps a font of
    // it selected, another session has it loaded, the font cache service maps it) stays held,
    // which the rename then answers.
    int ReleaseSessionFont(const std::string& path) const override {
        const std::wstring wide = FontResourceName(path);
        int released = 0;
        while (!wide.empty() && released < kMostReleases &&
               RemoveFontResourceExW(wide.c_str(), 0, nullptr)) {
            ++released;
        }
        return released;
    }

    // AddFontResourceExW puts the file's fonts into the session's font table for this session
    // only (the registry keeps them installed across restarts), as often as they were released,
    // so every earlier load is matched again. Running programs learn of it from the font-change
    // message the program posts at the end of its run.
    void LoadSessionFont(const std::string& path, int times) const override {
        const std::wstring wide = FontResourceName(path);
        for (int i = 0; i < times && !wide.empty(); ++i) {
            (void)AddFontResourceExW(wide.c_str(), 0, nullptr);
        }
    }

    bool AwaitsRestart(const CFolderHandle& folder, const std::string& name) const override {
        return AwaitsRenameAtRestart(folder.FolderPath() + name);
    }

    void Pause(int milliseconds) const override { Sleep(static_cast<DWORD>(milliseconds)); }
};

}  // namespace

const CReplaceCalls& SystemReplaceCalls() {
    static const CWindowsReplaceCalls calls;
    return calls;
}

}  // namespace tovrel
