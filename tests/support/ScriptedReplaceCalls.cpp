/*
 * Answers the system calls of a font replacement from the public fields a test sets, and writes
 * several of them to `log` as words, so that their order can be checked. The overrides are const,
 * so what they record is mutable.
 */
#include "support/ScriptedReplaceCalls.h"

#include "platform/FolderHandle.h"

namespace tovrel {

void CScriptedReplaceCalls::Note(const std::string& what) const {
    log += (log.empty() ? "" : " ") + what;
}

uint32_t CScriptedReplaceCalls::RenameReplacing(const CFolderHandle& folder,
                                                const std::string& from,
                                                const std::string& to) const {
    Note("rename");
    // With refusedRenames 2, the first two calls answer `error` and the third goes to the real
    // rename. Refused tries are logged too.
    if (renames_ < refusedRenames) {
        ++renames_;
        return error;
    }
    return SystemReplaceCalls().RenameReplacing(folder, from, to);
}

uint32_t CScriptedReplaceCalls::FileAttributes(const CFolderHandle&, const std::string&) const {
    return attributes;
}

int CScriptedReplaceCalls::RenameAtRestart(const CFolderHandle&, const std::string& from,
                                           const std::string& to) const {
    // A refused registration leaves no word in the log and no names.
    if (registrationRefused) return 0;
    Note("register");
    registeredFrom = from;
    registeredTo = to;
    return 1;
}

bool CScriptedReplaceCalls::IsSessionFont(const std::string&) const {
    return sessionFont;
}

int CScriptedReplaceCalls::ReleaseSessionFont(const std::string&) const {
    Note("release" + std::to_string(releases));
    return releases;
}

void CScriptedReplaceCalls::LoadSessionFont(const std::string&, int times) const {
    // Zero loads leave no word, while zero releases are logged as "release0".
    if (times > 0) Note("load" + std::to_string(times));
}

void CScriptedReplaceCalls::Pause(int milliseconds) const {
    Note("pause" + std::to_string(milliseconds));
}

}  // namespace tovrel
