#include "platform/FsRedirectionGuard.h"

namespace tovrel {

// POSIX systems redirect no folder: nothing to switch.
FsRedirectionGuard::FsRedirectionGuard() = default;

void FsRedirectionGuard::Release() {
    disabled_ = false;
    oldValue_ = nullptr;
}

}  // namespace tovrel
