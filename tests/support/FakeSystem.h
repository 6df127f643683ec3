#pragma once
// Stand-ins for the system the program runs on: its version and rights, the single-instance
// locks and the actions after a revision (which never restart anything).

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/InstanceLock.h"
#include "platform/OsEnvironment.h"
#include "platform/SystemActions.h"

namespace tovrel {

// A system that answers the version and the rights it was given.
class CFakeOsEnvironment : public COsEnvironment {
  public:
    explicit CFakeOsEnvironment(
        std::optional<OsVersionRecord> version = OsVersionRecord{kPlatformPosix, 6, 1},
        bool administrator = true)
        : version_(version), administrator_(administrator) {}

    std::optional<OsVersionRecord> QueryOsVersion() const override { return version_; }
    bool IsAdministrator() const override { return administrator_; }

  private:
    std::optional<OsVersionRecord> version_;
    bool administrator_;
};

// Locks held in memory; `heldElsewhere` stands for locks other processes hold.
class CFakeInstanceLocks : public CInstanceLockProvider {
  public:
    bool IsHeld(const std::string& name) const override;
    std::unique_ptr<CInstanceLock> Acquire(const std::string& name) override;

    std::set<std::string> heldElsewhere;
    // The locks this process holds now.
    std::set<std::string> held;
};

// Records every action in `calls` ("broadcast", "refresh <folder> <folder>...", "restart").
class CFakeSystemActions : public CSystemActions {
  public:
    void BroadcastFontChange() override { calls.push_back("broadcast"); }
    void RefreshFontCache(const std::vector<std::string>& revisedFolders) override;
    int RestartSystem() override {
        calls.push_back("restart");
        return 1;
    }

    std::vector<std::string> calls;
};

}  // namespace tovrel
