#include "platform/SystemActions.h"

#include "platform/SystemProgram.h"

namespace tovrel {

namespace {

using namespace std::chrono_literals;

// fc-cache rescans only the folders given; a large font folder takes a few seconds.
constexpr std::chrono::milliseconds kFontCacheLimit = 60s;
// The init system answers a restart request at once and restarts on its own.
constexpr std::chrono::milliseconds kRestartRequestLimit = 30s;

class CPosixSystemActions : public CSystemActions {
  public:
    void BroadcastFontChange() override {}

    void RefreshFontCache(const std::vector<std::string>& revisedFolders) override {
        if (revisedFolders.empty()) return;
        std::vector<std::string> arguments{"-f"};
        arguments.insert(arguments.end(), revisedFolders.begin(), revisedFolders.end());
        (void)RunSystemProgram("fc-cache", arguments, kFontCacheLimit);
    }

    int RestartSystem() override {
        // systemd's reboot, else the classic shutdown: both stop the running programs in order.
        if (RunSystemProgram("systemctl", {"reboot"}, kRestartRequestLimit) != 0) {
            (void)RunSystemProgram("shutdown", {"-r", "now"}, kRestartRequestLimit);
        }
        return 1;
    }
};

}  // namespace

std::unique_ptr<CSystemActions> CreateSystemActions() {
    return std::make_unique<CPosixSystemActions>();
}

std::string GetFontCachePath() {
    return "/var/cache/fontconfig/";
}

}  // namespace tovrel
