#include "platform/FsRedirectionGuard.h"

namespace tovrel {

// POSIX systems redirect no folder: nothing to switch.
CFsRedirectionGuard::CFsRedirectionGuard() = default;

void CFsRedirectionGuard::Release() {
    disabled_ = false;
    oldValue_ = nullptr;
}

}  // namespace tovrel
