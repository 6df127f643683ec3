#include "ui/toolkit/win32/NativeDialogTemplate.h"

#include <commctrl.h>

#include <string>

#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// Atoms of the predefined control classes, as a template names them.
constexpr uint16_t kButtonClassAtom = 0x0080;
constexpr uint16_t kEditClassAtom = 0x0081;
constexpr uint16_t kStaticClassAtom = 0x0082;

// Every text of the program is Japanese: the face is picked from those that have its glyphs.
constexpr uint8_t kTemplateCharset = SHIFTJIS_CHARSET;

DWORD StaticStyle(const ControlTemplate& control) {
    // No text of the program marks a mnemonic, and a message may hold a path with '&'.
    const DWORD alignment = HasStyle(control, kControlNoWordWrap) ? SS_LEFTNOWORDWRAP : SS_LEFT;
    return alignment | SS_NOPREFIX | WS_GROUP;
}

// An edit takes the focus only when its template says so (NativeControlStyles): a read-only
// status field tabbed to would show a blinking caret.
DWORD EditStyle(const ControlTemplate& control) {
    DWORD style = ES_LEFT;
    if (HasStyle(control, kControlReadOnly)) style |= ES_READONLY;
    if (HasStyle(control, kControlMultiLine)) style |= ES_MULTILINE;
    if (HasStyle(control, kControlAutoVScroll)) style |= ES_AUTOVSCROLL;
    return style;
}

DWORD KindStyle(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::kStaticText:
            return StaticStyle(control);
        case ControlKind::kEdit:
            return EditStyle(control);
        case ControlKind::kPushButton:
            return (HasStyle(control, kControlDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                   WS_TABSTOP;
        case ControlKind::kListView:
            return HasStyle(control, kControlReportView) ? LVS_REPORT : 0;
        case ControlKind::kProgressBar:
            return HasStyle(control, kControlSmooth) ? PBS_SMOOTH : 0;
        case ControlKind::kIcon:
            return SS_ICON;
    }
    return 0;
}

// Appends 16-bit units to a template under construction.
class CTemplateWriter {
  public:
    void Word(uint16_t value) { units_.push_back(value); }
    void Dword(uint32_t value) {
        Word(static_cast<uint16_t>(value & 0xFFFF));
        Word(static_cast<uint16_t>(value >> 16));
    }
    void Short(int value) { Word(static_cast<uint16_t>(static_cast<int16_t>(value))); }
    void Text(std::string_view utf8) {
        for (wchar_t unit : WideFromUtf8(utf8)) Word(static_cast<uint16_t>(unit));
        Word(0);
    }
    // A class or resource named by number rather than by text.
    void Ordinal(uint16_t value) {
        Word(0xFFFF);
        Word(value);
    }
    void AlignToDword() {
        if (units_.size() % 2 != 0) Word(0);
    }
    std::vector<uint16_t> Take() { return std::move(units_); }

  private:
    std::vector<uint16_t> units_;
};

void WriteRect(CTemplateWriter& out, const DialogRect& rect) {
    out.Short(rect.x);
    out.Short(rect.y);
    out.Short(rect.width);
    out.Short(rect.height);
}

void WriteControlClass(CTemplateWriter& out, ControlKind kind) {
    switch (kind) {
        case ControlKind::kStaticText:
        case ControlKind::kIcon:
            out.Ordinal(kStaticClassAtom);
            return;
        case ControlKind::kEdit:
            out.Ordinal(kEditClassAtom);
            return;
        case ControlKind::kPushButton:
            out.Ordinal(kButtonClassAtom);
            return;
        case ControlKind::kListView:
            out.Text("SysListView32");
            return;
        case ControlKind::kProgressBar:
            out.Text("msctls_progress32");
            return;
    }
}

void WriteControl(CTemplateWriter& out, const ControlTemplate& control) {
    const NativeStyles styles = NativeControlStyles(control);
    out.AlignToDword();
    out.Dword(0);  // help id
    out.Dword(styles.extendedStyle);
    out.Dword(styles.style);
    WriteRect(out, control.rect);
    out.Dword(static_cast<uint32_t>(control.id));  // IDC_NONE (-1) as the system's 0xFFFFFFFF
    WriteControlClass(out, control.kind);
    if (control.kind == ControlKind::kIcon) {
        out.Ordinal(static_cast<uint16_t>(control.iconId));  // the module's icon resource
    } else {
        out.Text(control.text);
    }
    out.Word(0);  // no creation data
}

}  // namespace

NativeStyles NativeDialogStyles(const DialogTemplate& layout) {
    NativeStyles styles{WS_POPUP | DS_SETFONT, 0};
    if (layout.Has(kDialogCaption)) styles.style |= WS_CAPTION;
    // The close box belongs to the window menu: a window has both or neither.
    if (layout.Has(kDialogSystemMenu) || layout.Has(kDialogCloseBox)) styles.style |= WS_SYSMENU;
    if (layout.Has(kDialogModalFrame)) styles.style |= DS_MODALFRAME;
    if (layout.Has(kDialogCentered)) styles.style |= DS_CENTER;
    if (layout.Has(kDialogForeground)) styles.style |= DS_SETFOREGROUND;
    if (layout.Has(kDialogTopmost)) styles.extendedStyle |= WS_EX_TOPMOST;
    if (layout.Has(kDialogTaskBar)) styles.extendedStyle |= WS_EX_APPWINDOW;
    return styles;
}

NativeStyles NativeControlStyles(const ControlTemplate& control) {
    NativeStyles styles{WS_CHILD | WS_VISIBLE | KindStyle(control), 0};
    if (HasStyle(control, kControlBorder)) styles.style |= WS_BORDER;
    if (HasStyle(control, kControlTabStop)) styles.style |= WS_TABSTOP;
    return styles;
}

std::vector<uint16_t> BuildNativeDialogTemplate(const DialogTemplate& layout) {
    const NativeStyles styles = NativeDialogStyles(layout);
    CTemplateWriter out;
    out.Word(1);       // version of the extended form
    out.Word(0xFFFF);  // its signature
    out.Dword(0);      // help id
    out.Dword(styles.extendedStyle);
    out.Dword(styles.style);
    out.Word(static_cast<uint16_t>(layout.controls.size()));
    WriteRect(out, {0, 0, layout.width, layout.height});
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(layout.caption);
    out.Word(static_cast<uint16_t>(layout.fontPointSize));
    out.Word(FW_NORMAL);
    out.Word(static_cast<uint16_t>(kTemplateCharset << 8));  // not italic; the character set
    out.Text(layout.fontName);
    for (const ControlTemplate& control : layout.controls) WriteControl(out, control);
    return out.Take();
}

}  // namespace tovrel
