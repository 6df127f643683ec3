#pragma once
// What the program asks of the system once fonts were revised: that running programs and the
// font cache take up the new files, and a restart.

#include <memory>
#include <string>
#include <vector>

namespace tovrel {

class CSystemActions {
  public:
    virtual ~CSystemActions() = default;

    // Tells running programs that the installed fonts changed, without waiting for them: on
    // Windows WM_FONTCHANGE posted to every top-level window; on Linux there is nothing to
    // post (fontconfig's users notice new files themselves).
    virtual void BroadcastFontChange() = 0;

    // Makes the system's font cache take up the fonts revised in `revisedFolders` (full paths,
    // each once): on Windows the cache file (GetFontCachePath) is deleted so the system builds
    // it anew; on Linux fontconfig's cache of those folders is refreshed with fc-cache, within
    // a time limit, each folder with the rights of the user who may change it (a folder no
    // one user can safely stand for is left to its users' sessions: PlanFontCacheRefresh).
    // Silent in every case, also when there is no cache or no fontconfig.
    virtual void RefreshFontCache(const std::vector<std::string>& revisedFolders) = 0;

    // Asks the system for an orderly restart that lets running programs close and save their
    // work (never a forced one) and answers 1 at once; a refused or unavailable restart is not
    // reported.
    virtual int RestartSystem() = 0;
};

// The actions on the running system.
std::unique_ptr<CSystemActions> CreateSystemActions();

// Where the system keeps the font cache that RefreshFontCache renews: on Windows the file
// "fntcache.dat" in the System folder; on Linux the folder of fontconfig's system-wide cache
// ("/var/cache/fontconfig/"), where fc-cache run by the administrator writes.
std::string GetFontCachePath();

}  // namespace tovrel
