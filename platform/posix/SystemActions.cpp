#include "platform/SystemActions.h"

#include "platform/SystemProgram.h"
#include "platform/posix/FontCacheRefresh.h"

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
        // Each folder with the rights of the one user who may change it, never the
        // administrator's for a user's folder.
        for (const auto& [user, folders] : PlanFontCacheRefresh(revisedFolders)) {
            std::vector<std::string> arguments{"-f"};
            arguments.insert(arguments.end(), folders.begin(), folders.end());
            (void)RunSystemProgram("fc-cache", arguments, kFontCacheLimit, user);
        }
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
