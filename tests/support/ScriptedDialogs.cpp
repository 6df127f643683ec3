#include "support/ScriptedDialogs.h"

namespace tovrel {

CScriptedDialogs::CScriptedDialogs() {
    auto backend = std::make_unique<CScriptedBackend>();
    backend_ = backend.get();
    previousBackend_ = InstallDialogBackend(std::move(backend));
    previousSleep_ = ReplaceSleep([this](int milliseconds) { sleeps_.push_back(milliseconds); });
}

CScriptedDialogs::~CScriptedDialogs() {
    ReplaceSleep(std::move(previousSleep_));
    InstallDialogBackend(std::move(previousBackend_));
}

}  // namespace tovrel
