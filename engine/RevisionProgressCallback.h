#pragma once
// How the engine reports the progress of one font's revision. `overallPercent` covers the whole
// run of `total` fonts, `currentPercent` the current font; `headline` and `stepText` are UTF-8
// texts for the user, valid only during the call; `context` is the caller's, passed through.
// Answers nonzero when the user has confirmed a stop.

namespace tovrel {
using RevisionProgressCallback = int (*)(int overallPercent, int currentPercent,
                                         const char* headline, const char* stepText, void* context);

}  // namespace tovrel
