// The actions after a revision as Windows carries them out: the font cache file of the System
// folder, and the font-change message that every top-level window receives.

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "platform/SystemActions.h"
#include "platform/win32/WideText.h"
#include "support/FileHelpers.h"

namespace tovrel {
namespace {

std::string SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string() : Utf8FromWide(folder);
}

TEST(SystemActionsWin32Test, FontCacheIsTheFileOfTheSystemFolder) {
    const std::string folder = SystemFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(CompareStringOrdinal(WideFromUtf8(GetFontCachePath()).c_str(), -1,
                                   WideFromUtf8(folder + "\\fntcache.dat").c_str(), -1, TRUE),
              CSTR_EQUAL)
        << GetFontCachePath();
}

// The cache file is deleted wherever fonts were revised; a second renewal finds none and does
// nothing. Another file of the System folder stays.
TEST(SystemActionsWin32Test, RenewingTheCacheDeletesTheCacheFileOnly) {
    const std::string cache = GetFontCachePath();
    const std::string neighbour = SystemFolder() + "\\fntcache.dat.keep";
    try {
        WriteTestFile(cache, {1, 2, 3});
        WriteTestFile(neighbour, {4});
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "this user cannot write to the System folder";
    }
    std::unique_ptr<CSystemActions> actions = CreateSystemActions();

    actions->RefreshFontCache({"C:\\fonts\\"});
    EXPECT_FALSE(TestFileExists(cache));
    EXPECT_TRUE(TestFileExists(neighbour));
    actions->RefreshFontCache({"C:\\fonts\\"});
    EXPECT_FALSE(TestFileExists(cache));
    EXPECT_TRUE(TestFileExists(neighbour));
    DeleteFileW(WideFromUtf8(neighbour).c_str());
}

// A hidden top-level window of this thread, of a class of its own, destroyed with the object.
class CTopLevelWindow {
  public:
    CTopLevelWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, kClassName, L"font change", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                  100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~CTopLevelWindow() {
        if (window_ != nullptr) DestroyWindow(window_);
        UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
    }
    CTopLevelWindow(const CTopLevelWindow&) = delete;
    CTopLevelWindow& operator=(const CTopLevelWindow&) = delete;

    HWND Handle() const { return window_; }

  private:
    static constexpr const wchar_t* kClassName = L"TovrelFontChangeTest";
    HWND window_ = nullptr;
};

TEST(SystemActionsWin32Test, FontChangeIsPostedToEveryTopLevelWindow) {
    const CTopLevelWindow window;
    if (window.Handle() == nullptr) {
        GTEST_SKIP() << "no window can be made here (error " << GetLastError()
                     << "): no graphics driver";
    }
    MSG message{};
    while (PeekMessageW(&message, window.Handle(), 0, 0, PM_REMOVE)) {
    }

    CreateSystemActions()->BroadcastFontChange();

    // Posted, not sent: it waits in the queue, with both parameters 0.
    ASSERT_TRUE(PeekMessageW(&message, window.Handle(), WM_FONTCHANGE, WM_FONTCHANGE, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_EQ(message.lParam, 0);
}

}  // namespace
}  // namespace tovrel
