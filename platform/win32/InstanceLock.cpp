#include "platform/InstanceLock.h"

#include <windows.h>

#include "platform/win32/OwnerOnlySecurity.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// A named mutex of this process: the lock lasts as long as a handle to it is open.
class CMutexLock : public CInstanceLock {
  public:
    explicit CMutexLock(HANDLE mutex) : mutex_(mutex) {}
    ~CMutexLock() override { CloseHandle(mutex_); }
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

  private:
    HANDLE mutex_;
};

// Stands in for a lock where none can be made.
class CNoLock : public CInstanceLock {};

// A mutex exists while any process holds a handle to it: its existence is the lock. The mutex
// gets an access list for the running user alone, so another user's processes can neither open
// it nor hold it; a mutex of that name that another user made is not ours, and does not keep the
// program from starting.
class CMutexInstanceLockProvider : public CInstanceLockProvider {
  public:
    bool IsHeld(const std::string& name) const override {
        const std::wstring wide = WideFromUtf8(name);
        if (wide.empty()) return false;
        HANDLE mutex = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, wide.c_str());
        if (mutex == nullptr) return false;
        CloseHandle(mutex);
        return true;
    }

    std::unique_ptr<CInstanceLock> Acquire(const std::string& name) override {
        const std::wstring wide = WideFromUtf8(name);
        COwnerOnlySecurity ownerOnly(MUTEX_ALL_ACCESS);
        if (wide.empty() || ownerOnly.Attributes() == nullptr) return std::make_unique<CNoLock>();
        HANDLE mutex = CreateMutexW(ownerOnly.Attributes(), FALSE, wide.c_str());
        if (mutex == nullptr) return std::make_unique<CNoLock>();
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(mutex);
            return nullptr;
        }
        return std::make_unique<CMutexLock>(mutex);
    }
};

}  // namespace

std::unique_ptr<CInstanceLockProvider> CreateSystemInstanceLockProvider() {
    return std::make_unique<CMutexInstanceLockProvider>();
}

}  // namespace tovrel
