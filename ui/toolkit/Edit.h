#pragma once
// A text box of a dialog (read-only in every template of the program).

#include "ui/toolkit/Control.h"

namespace tovrel {

class CEdit : public CControl {};

}  // namespace tovrel
