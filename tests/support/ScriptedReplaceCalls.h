#pragma once
// The answers of a Windows machine to the replacement of a font, scripted by a test: a rename
// that another program's hold refuses for some tries, the target's attributes, the session's
// copy of the font. Renames that are not refused are made for real; registrations for the next
// start and pauses are only written down.

#include <limits>
#include <set>
#include <string>

#include "platform/ReplaceCalls.h"

namespace tovrel {

class CScriptedReplaceCalls : public CReplaceCalls {
  public:
    static constexpr int kNeverClears = std::numeric_limits<int>::max();

    // The script.
    uint32_t error = 0;       // what a refused rename answers
    int refusedRenames = 0;   // how many renames, from the first, answer `error`
    uint32_t attributes = 0;  // the target's attributes
    bool sessionFont = false;
    int releases = 0;  // how often the session's copy is released
    bool registrationRefused = false;
    std::set<std::string> awaitingRestart;

    // What was asked, in order, separated by spaces: "release2", "rename", "pause100",
    // "register", "load2"; the names of the files the registration renames.
    mutable std::string log;
    mutable std::string registeredFrom;
    mutable std::string registeredTo;

    uint32_t RenameReplacing(const CFolderHandle& folder, const std::string& from,
                             const std::string& to) const override;
    uint32_t FileAttributes(const CFolderHandle& folder, const std::string& name) const override;
    int RenameAtRestart(const CFolderHandle& folder, const std::string& from,
                        const std::string& to) const override;
    bool IsSessionFont(const std::string& path) const override;
    int ReleaseSessionFont(const std::string& path) const override;
    void LoadSessionFont(const std::string& path, int times) const override;
    bool AwaitsRestart(const CFolderHandle&, const std::string& name) const override {
        return awaitingRestart.contains(name);
    }
    void Pause(int milliseconds) const override;

  private:
    void Note(const std::string& what) const;
    mutable int renames_ = 0;
};

}  // namespace tovrel
