#pragma once
// What the program's standard streams are connected to.

namespace tovrel {

// True when standard error is a terminal, where progress may be redrawn in place.
bool IsStandardErrorTerminal();

// True when standard input and standard output are both a terminal, where dialogs can be drawn
// and answered.
bool IsStandardInputOutputTerminal();

// A window program started from a console has no standard output or error of its own: this
// connects those that are missing to the console of the program that started it, if any, so
// that what is written to them is seen there. Streams that lead somewhere stay as they are.
void ConnectStandardStreamsToParentConsole();

}  // namespace tovrel
