#pragma once
// What the user does to a dialog, as its backend delivers it, and the ids dialogs end with.

namespace tovrel {

// The results a dialog ends with and the commands of its standard buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Virtual-key codes of the keys dialogs treat specially.
inline constexpr int kVirtualKeyReturn = 13;
inline constexpr int kVirtualKeyEscape = 27;

enum class DialogMessageKind {
    kKeyDown,        // a key was pressed; `value` is its virtual-key code
    kCommand,        // a push button was pressed; `value` is its control id
    kClose,          // the close box (or the window manager's close) was used
    kSystemCommand,  // an entry of the window menu was chosen; `value` is its command id
};

struct DialogMessage {
    DialogMessageKind kind = DialogMessageKind::kKeyDown;
    int value = 0;
};

}  // namespace tovrel
