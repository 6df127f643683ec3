#pragma once
// A dialog template (resources/DialogTemplate.h) in the form the Windows dialog manager reads:
// an extended in-memory dialog template (DLGTEMPLATEEX) with one item per control, so the
// dialog's font, its size in dialog units, its styles and every control's rectangle are the
// template's own.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "resources/DialogTemplate.h"

namespace tovrel {

// The window styles and extended styles of a dialog, and of one of its controls.
struct NativeStyles {
    DWORD style = 0;
    DWORD extendedStyle = 0;
};

// The dialog's styles. The window is always created hidden: the toolkit shows it once
// OnInitDialog has run.
NativeStyles NativeDialogStyles(const DialogTemplate& layout);

// A control's styles, visible.
NativeStyles NativeControlStyles(const ControlTemplate& control);

// The template for CreateDialogIndirectParamW, as 16-bit units (the first is DWORD-aligned
// wherever a vector allocates).
std::vector<uint16_t> BuildNativeDialogTemplate(const DialogTemplate& layout);

}  // namespace tovrel
