/*
 * Takes the shared lock, saves the key's access list and replaces it with one that refuses new
 * values; the destructor writes the saved list back. If a step fails, the constructor stops
 * quietly and IsActive stays false.
 */
#include "support/win32/RenameRegistrationRefusal.h"

#include <aclapi.h>

#include "platform/win32/PendingRenames.h"
#include "support/win32/PendingRenames.h"

namespace tovrel {

// The key stays open with WRITE_DAC for the object's whole life, so the list can be restored
// through this handle.
CRenameRegistrationRefusal::CRenameRegistrationRefusal() : lock_(kPendingRenamesLock) {
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, READ_CONTROL | WRITE_DAC, &key_) !=
        ERROR_SUCCESS) {
        key_ = nullptr;
        return;
    }
    DWORD size = 0;
    // Called without a buffer, this fails but reports the size needed.
    RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
    saved_.resize(size);
    if (size == 0 ||
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data(), &size) != ERROR_SUCCESS) {
        return;
    }
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
        return;
    }
    EXPLICIT_ACCESSW entries[2] = {};
    entries[0].grfAccessPermissions = KEY_SET_VALUE;
    entries[0].grfAccessMode = DENY_ACCESS;
    // The list is built from no former one, so without this grant everyone would lose reading as
    // well.
    entries[1].grfAccessPermissions = KEY_ALL_ACCESS;
    entries[1].grfAccessMode = GRANT_ACCESS;
    for (EXPLICIT_ACCESSW& entry : entries) {
        entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        entry.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    }
    PACL refusing = nullptr;
    SECURITY_DESCRIPTOR descriptor{};
    if (SetEntriesInAclW(2, entries, nullptr, &refusing) == ERROR_SUCCESS &&
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
        SetSecurityDescriptorDacl(&descriptor, TRUE, refusing, FALSE)) {
        active_ = RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    }
    // The descriptor only points at the list, which therefore is freed after it has been set.
    LocalFree(refusing);
    FreeSid(everyone);
}

CRenameRegistrationRefusal::~CRenameRegistrationRefusal() {
    if (active_) RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data());
    if (key_ != nullptr) RegCloseKey(key_);
}

}  // namespace tovrel
