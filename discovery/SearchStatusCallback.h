#pragma once
// How the drive search reports what it is doing and learns that the user wants it to stop.

namespace tovrel {

// Called with a status text (UTF-8, zero-terminated) and the context pointer the caller gave the
// search, passed through unchanged. Answers nonzero to ask the search to stop.
using SearchStatusCallback = int (*)(const char* text, void* context);

}  // namespace tovrel
