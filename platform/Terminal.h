#pragma once
// What the program's standard streams are connected to.

namespace tovrel {

// True when standard error is a terminal, where progress may be redrawn in place.
bool IsStandardErrorTerminal();

// True when standard input and standard output are both a terminal, where dialogs can be drawn
// and answered.
bool IsStandardInputOutputTerminal();

}  // namespace tovrel
