/*
 * Builds, in the constructor, security attributes whose access list names only the process's user.
 * The attributes point to the descriptor, which points to the list in acl_, so the object must
 * outlive every use of them. A failed step returns early and leaves Attributes() null.
 */
#include "platform/win32/OwnerOnlySecurity.h"

#include "platform/win32/FileHandle.h"

namespace tovrel {

COwnerOnlySecurity::COwnerOnlySecurity(DWORD rights) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return;
    CFileHandle tokenCloser(token);
    DWORD size = 0;
    // Called without a buffer only to learn the size.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user_.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user_.data(), size, &size)) return;
    PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
    // ACCESS_ALLOWED_ACE already counts the SID's first DWORD: a 28-byte SID gives 8 + 12 - 4 + 28
    // = 44.
    const DWORD aclSize =
        sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
    acl_.resize(aclSize);
    PACL acl = reinterpret_cast<PACL>(acl_.data());
    if (!InitializeAcl(acl, aclSize, ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, rights, sid) ||
        !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
        return;
    }
    attributes_ = {sizeof(SECURITY_ATTRIBUTES), &descriptor_, FALSE};
    ready_ = true;
}

}  // namespace tovrel
