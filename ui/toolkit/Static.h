#pragma once
// A label (static text) of a dialog.

#include "ui/toolkit/Control.h"

namespace tovrel {

class CStatic : public CControl {};

}  // namespace tovrel
