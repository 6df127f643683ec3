/*
 * Keeps instance locks as names in a set, each held for as long as the object returned for it
 * lives, and records a font cache refresh as one line of text.
 */
#include "support/FakeSystem.h"

namespace tovrel {

namespace {

class CFakeLock : public CInstanceLock {
  public:
    CFakeLock(CFakeInstanceLocks& owner, std::string name)
        : owner_(owner), name_(std::move(name)) {}
    // Uses the provider by reference, so the provider must outlive every lock it gave out.
    ~CFakeLock() override { owner_.held.erase(name_); }

  private:
    CFakeInstanceLocks& owner_;
    std::string name_;
};

}  // namespace

bool CFakeInstanceLocks::IsHeld(const std::string& name) const {
    return heldElsewhere.count(name) != 0 || held.count(name) != 0;
}

std::unique_ptr<CInstanceLock> CFakeInstanceLocks::Acquire(const std::string& name) {
    // A second request from this process is refused too, until the first lock is destroyed.
    if (IsHeld(name)) return nullptr;
    held.insert(name);
    return std::make_unique<CFakeLock>(*this, name);
}

void CFakeSystemActions::RefreshFontCache(const std::vector<std::string>& revisedFolders) {
    std::string call = "refresh";
    for (const std::string& folder : revisedFolders) call += " " + folder;
    calls.push_back(call);
}

}  // namespace tovrel
