/*
 * Forwards a pump to whichever dialog backend is current at the call.
 */
#include "ui/toolkit/MessagePump.h"

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

void PumpMessages() {
    CurrentDialogBackend().PumpMessages();
}

}  // namespace tovrel
