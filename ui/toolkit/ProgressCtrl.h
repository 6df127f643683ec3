#pragma once
// A progress bar of a dialog: a position from 0 to 100.

#include "ui/toolkit/Control.h"

namespace tovrel {

class CProgressCtrl : public CControl {
  public:
    // Sets the position, kept within the range; answers the previous position.
    int SetPos(int position);
    int GetPos() const;
};

}  // namespace tovrel
