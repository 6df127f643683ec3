#pragma once
// A progress bar of a dialog: a position within a range, 0 to 100 unless set otherwise.

#include "ui/toolkit/Control.h"

namespace tovrel {

class CProgressCtrl : public CControl {
  public:
    // Sets the position, kept within the range; answers the previous position.
    int SetPos(int position);
    int GetPos() const;
    // Sets the range (`lower` below `upper`, else ignored); the position moves into it.
    void SetRange(int lower, int upper);
};

}  // namespace tovrel
