#pragma once
// A push button of a dialog; pressing it sends its id as a command.

#include "ui/toolkit/Control.h"

namespace tovrel {

class CButton : public CControl {};

}  // namespace tovrel
