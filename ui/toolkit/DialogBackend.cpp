/*
 * Holds the process's one backend in a function-local static, so it exists from its first use,
 * even during static initialisation.
 */
#include "ui/toolkit/DialogBackend.h"

#include <utility>

#include "ui/toolkit/ScriptedBackend.h"

namespace tovrel {

namespace {

std::unique_ptr<CDialogBackend>& InstalledBackend() {
    static std::unique_ptr<CDialogBackend> backend = std::make_unique<CScriptedBackend>();
    return backend;
}

}  // namespace

std::unique_ptr<CDialogBackend> InstallDialogBackend(std::unique_ptr<CDialogBackend> backend) {
    // CurrentDialogBackend dereferences the pointer unchecked, so null must never be stored.
    if (!backend) backend = std::make_unique<CScriptedBackend>();
    return std::exchange(InstalledBackend(), std::move(backend));
}

CDialogBackend& CurrentDialogBackend() {
    return *InstalledBackend();
}

}  // namespace tovrel
