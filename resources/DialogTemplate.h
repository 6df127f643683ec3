#pragma once
// The form of a dialog template: the one description of a dialog that every dialog backend
// draws from (terminal, desktop, native Windows, and the scripted backend of the tests).
//
// Sizes and positions are dialog units of the template's font, as a Windows dialog template
// has them: x and width in quarters of the font's average character width, y and height in
// eighths of its height. Texts are UTF-8, exactly as the user sees them; line breaks in
// template texts are LF.

#include <cstdint>
#include <span>
#include <string_view>

namespace tovrel {

// A rectangle in dialog units, relative to the dialog's client area.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind {
    kStaticText,   // a label; wraps at word breaks unless kNoWordWrap
    kEdit,         // a text box (read-only in every template of the program)
    kPushButton,   // a button; pressing it sends its id as a command
    kListView,     // a list of rows (report view, one column in the program)
    kProgressBar,  // a bar from 0 to 100
    kIcon,         // the icon resource iconId, drawn at its rectangle
};

// Control style bits; a kind ignores the bits that do not concern it.
enum ControlStyle : uint32_t {
    kControlDefaultButton = 1u << 0,  // push button: Enter presses it; drawn as the default
    kControlNoWordWrap = 1u << 1,     // static text: lines are never wrapped (cut at the edge)
    kControlReadOnly = 1u << 2,       // edit: the user cannot change the text
    kControlMultiLine = 1u << 3,      // edit: line breaks break lines, long lines wrap
    kControlAutoVScroll = 1u << 4,    // edit: scrolls down as text grows beyond its height
    kControlBorder = 1u << 5,         // edit, list view, progress bar: a thin frame
    kControlTabStop = 1u << 6,        // Tab moves the focus to it
    kControlSmooth = 1u << 7,         // progress bar: one continuous bar, not blocks
    kControlReportView = 1u << 8,     // list view: rows under column headings
};

struct ControlTemplate {
    int id = 0;  // IDC_ or button id; IDC_NONE (-1) when no code addresses the control
    ControlKind kind = ControlKind::kStaticText;
    uint32_t style = 0;  // ControlStyle bits
    DialogRect rect;
    std::string_view text = {};  // initial text (button caption, label); empty for none
    int iconId = 0;              // kIcon: the icon resource it shows
};

// Dialog style bits.
enum DialogStyle : uint32_t {
    kDialogCaption = 1u << 0,     // a title bar with the caption
    kDialogSystemMenu = 1u << 1,  // the window menu in the title bar
    kDialogCloseBox = 1u << 2,    // the close box; closing counts as IDCANCEL
    kDialogModalFrame = 1u << 3,  // a dialog frame that cannot be resized
    kDialogVisible = 1u << 4,     // a modeless dialog shows itself once created
    kDialogCentered = 1u << 5,    // centred on the screen (else placed by the system)
    kDialogForeground = 1u << 6,  // brought to the foreground when created
    kDialogTopmost = 1u << 7,     // stays above other windows
    kDialogTaskBar = 1u << 8,     // has its own task-bar button
};

struct DialogTemplate {
    int id = 0;  // IDD_
    std::string_view caption;
    std::string_view fontName;
    int fontPointSize = 0;
    int width = 0;  // dialog units
    int height = 0;
    uint32_t style = 0;  // DialogStyle bits; every dialog is a popup window
    std::span<const ControlTemplate> controls;

    bool Has(DialogStyle bit) const { return (style & bit) != 0; }
};

inline bool HasStyle(const ControlTemplate& control, ControlStyle bit) {
    return (control.style & bit) != 0;
}

}  // namespace tovrel
