#include "platform/OsEnvironment.h"

#include <windows.h>

namespace tovrel {

namespace {

// The built-in Administrators group (S-1-5-32-544), freed when the scope ends.
class CAdministratorsSid {
  public:
    CAdministratorsSid() {
        SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
        if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                      DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &sid_)) {
            sid_ = nullptr;
        }
    }
    ~CAdministratorsSid() {
        if (sid_ != nullptr) FreeSid(sid_);
    }
    CAdministratorsSid(const CAdministratorsSid&) = delete;
    CAdministratorsSid& operator=(const CAdministratorsSid&) = delete;

    PSID get() const { return sid_; }

  private:
    PSID sid_ = nullptr;
};

class CWindowsOsEnvironment : public COsEnvironment {
  public:
    // The extended record first, then the basic one, as older systems know only that. The
    // program's manifest declares the systems it knows, so Windows 10 and later report
    // themselves rather than the last one the manifest names.
    std::optional<OsVersionRecord> QueryOsVersion() const override {
        OSVERSIONINFOEXW extended{};
        extended.dwOSVersionInfoSize = sizeof extended;
        auto* version = reinterpret_cast<OSVERSIONINFOW*>(&extended);
        if (!GetVersionExW(version)) {
            extended = {};
            version->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
            if (!GetVersionExW(version)) return std::nullopt;
        }
        return OsVersionRecord{static_cast<int>(version->dwPlatformId), version->dwMajorVersion,
                               version->dwMinorVersion};
    }

    // Membership of the token the thread runs with: under User Account Control the group is
    // only counted when the program runs elevated.
    bool IsAdministrator() const override {
        CAdministratorsSid administrators;
        BOOL member = FALSE;
        return administrators.get() != nullptr &&
               CheckTokenMembership(nullptr, administrators.get(), &member) && member;
    }
};

}  // namespace

std::unique_ptr<COsEnvironment> CreateSystemOsEnvironment() {
    return std::make_unique<CWindowsOsEnvironment>();
}

}  // namespace tovrel
