/*
 * Keeps a bar's position in its bound state, clamped to rangeMin..rangeMax: in a range of 0 to
 * 100, 130 is stored as 100. An unbound bar answers 0.
 */
#include "ui/toolkit/ProgressCtrl.h"

#include <algorithm>

namespace tovrel {

int CProgressCtrl::SetPos(int position) {
    ControlState* state = State();
    if (state == nullptr) return 0;
    const int previous = state->position;
    state->position = std::clamp(position, state->rangeMin, state->rangeMax);
    Changed(ControlChange::kPosition);
    return previous;
}

int CProgressCtrl::GetPos() const {
    const ControlState* state = State();
    return state == nullptr ? 0 : state->position;
}

}  // namespace tovrel
