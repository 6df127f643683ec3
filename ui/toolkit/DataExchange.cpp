/*
 * Carries out the bindings that DoDataExchange lists: attaching just stores dialog and id again,
 * while text moves one way by direction.
 */
#include "ui/toolkit/DataExchange.h"

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Dialog.h"

namespace tovrel {

void ExchangeControl(CDataExchange& exchange, int id, CControl& control) {
    control.Attach(exchange.Dialog(), id);
}

void ExchangeText(CDataExchange& exchange, int id, std::string& value) {
    if (exchange.SaveAndValidate()) {
        // A missing control reads empty, which clears value.
        value = exchange.Dialog().ControlText(id);
    } else {
        exchange.Dialog().SetControlText(id, value);
    }
}

}  // namespace tovrel
