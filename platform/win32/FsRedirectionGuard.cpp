#include "platform/FsRedirectionGuard.h"

#include <windows.h>

namespace tovrel {

// A 64-bit program, and a 32-bit one on 32-bit Windows, have no redirection: the call fails and
// the guard does nothing.
CFsRedirectionGuard::CFsRedirectionGuard() {
    disabled_ = Wow64DisableWow64FsRedirection(&oldValue_) != FALSE;
}

void CFsRedirectionGuard::Release() {
    if (disabled_) Wow64RevertWow64FsRedirection(oldValue_);
    disabled_ = false;
    oldValue_ = nullptr;
}

}  // namespace tovrel
