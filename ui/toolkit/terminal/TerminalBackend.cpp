/*
 * Runs dialogs on a curses screen from one list of dialogs, kept back to front, and one flag that
 * says the screen is out of date. Changes to dialogs and controls just set the flag; the modal
 * loop and the message pump redraw when it is set and pass keys to HandleKey, which turns them
 * into commands, focus moves or list moves. Redraw paints the visible dialogs anew in list order,
 * so later ones cover earlier ones. Open must succeed before anything else here is used, since it
 * sets up the screen and the key modes the loops depend on.
 */
#include "ui/toolkit/terminal/TerminalBackend.h"

#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/terminal/CellDrawing.h"
#include "ui/toolkit/terminal/TerminalWindow.h"
#include "ui/toolkit/terminal/TextCells.h"

namespace tovrel {

namespace {

constexpr unsigned kKeyTab = '\t';
constexpr unsigned kKeyEscape = 27;
constexpr unsigned kKeyCtrlC = 3;

// The window menu entry that every window menu has: the close box's command.
constexpr std::string_view kCloseMenuEntry = "閉じる(&C)";
// Shown instead of the dialogs while the terminal is too small for them.
constexpr std::string_view kTooSmallText = "端末の画面が小さすぎます";
constexpr std::string_view kEnlargeText = "以上に広げてください";

// Makes the character type UTF-8 whatever the user's locale says: the dialogs are Japanese.
bool UseUtf8Locale() {
    // Has to run before newterm, because curses takes the character encoding from the locale. The
    // fallback replaces LC_CTYPE alone and leaves the user's other categories as they are.
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr &&
            std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
            return true;
        }
    }
    return false;
}

// The cast holds because CreateDialogWindow gives its dialogs a CTerminalWindow. The dialog must
// still have its window, as the pointer is dereferenced unchecked.
CTerminalWindow& WindowOf(const CDialog& dialog) {
    return *static_cast<CTerminalWindow*>(dialog.BackendWindow());
}

// A menu text as shown: "&A" marks A as the entry's access key, "&&" is a plain "&".
std::string WithoutAccessKeyMarks(std::string_view text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skipping the mark and copying what follows covers both cases: "(&C)" becomes "(C)" and
        // "A && B" becomes "A & B". A "&" at the very end has nothing to mark and stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown.push_back(text[i]);
    }
    return shown;
}

// The access key of a menu text: the character after a single "&", upper case; 0 when none.
unsigned AccessKey(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&')
            return static_cast<unsigned>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

std::string CellSize(int columns, int rows) {
    return std::to_string(columns) + "×" + std::to_string(rows);
}

// The request to enlarge the terminal, in its middle: its size, and the size it needs.
void DrawEnlargeRequest(int columns, int rows) {
    const std::string lines[] = {std::string(kTooSmallText) + "（" + CellSize(COLS, LINES) + "）。",
                                 CellSize(columns, rows) + " " + std::string(kEnlargeText) + "。"};
    // On a terminal of 10 lines the two texts stand on rows 4 and 5. Both maxima keep the start on
    // the screen when it is lower than two lines or narrower than the text, which PutCells then
    // cuts.
    const int top = std::max(0, LINES / 2 - 1);
    for (int i = 0; i < 2; ++i) {
        const int width = CellWidth(DecodeUtf8(lines[i]));
        PutCells(top + i, std::max(0, (COLS - width) / 2), lines[i], COLS);
    }
}

// The status decides how to read the number, as a function key code and a typed character can have
// the same value.
bool IsEnter(int status, unsigned key) {
    return status == KEY_CODE_YES ? key == KEY_ENTER : key == '\n' || key == '\r';
}

}  // namespace

std::unique_ptr<CTerminalBackend> CTerminalBackend::Open(std::string* error) {
    if (!UseUtf8Locale()) {
        *error = "the system has no UTF-8 locale to show the dialogs' Japanese texts";
        return nullptr;
    }
    // newterm returns null on failure, where initscr would end the program, so the caller gets an
    // error text instead.
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        *error = "the terminal cannot be used (is TERM set?)";
        return nullptr;
    }
    set_escdelay(25);
    // In raw mode Ctrl+C arrives as character 3 instead of raising a signal, and HandleKey treats
    // it as closing the dialog. With nonl, Enter arrives as '\r', which IsEnter accepts beside
    // '\n'. keypad turns the escape sequences of arrows and function keys into single KEY_ codes;
    // the short escape delay, in milliseconds, keeps a lone Esc from lagging.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    curs_set(0);
    return std::unique_ptr<CTerminalBackend>(new CTerminalBackend(screen));
}

CTerminalBackend::~CTerminalBackend() {
    // endwin gives the terminal back its normal modes and needs the screen that delscreen then
    // frees.
    endwin();
    delscreen(static_cast<SCREEN*>(screen_));
}

void CTerminalBackend::CreateDialogWindow(CDialog& dialog) {
    dialog.SetBackendWindow(std::make_unique<CTerminalWindow>(dialog));
    // The list holds plain pointers and doesn't own the dialogs; a new one goes to the end, in
    // front of the others.
    windows_.push_back(&dialog);
    dirty_ = true;
}

void CTerminalBackend::DestroyDialogWindow(CDialog& dialog) {
    // The pointer must leave the list before the dialog is gone, since Redraw and ActiveDialog
    // follow each entry.
    std::erase(windows_, &dialog);
    dirty_ = true;
}

void CTerminalBackend::DialogChanged(CDialog& dialog, DialogChange change) {
    // A dialog shown again comes to the front.
    if (change == DialogChange::kVisibility && dialog.IsWindowVisible()) {
        std::erase(windows_, &dialog);
        windows_.push_back(&dialog);
    }
    dirty_ = true;
}

void CTerminalBackend::ControlChanged(CDialog&, int, ControlChange) {
    dirty_ = true;
}

void CTerminalBackend::Paint(CDialog&, int) {
    Redraw();
}

void CTerminalBackend::RunModalLoop(CDialog& dialog) {
    while (!dialog.IsEnding()) {
        // Redrawing comes before the wait: get_wch blocks, so a change made by the last key would
        // otherwise stay unseen until the next one.
        if (dirty_) Redraw();
        wint_t key = 0;
        const int status = get_wch(&key);
        if (status != ERR) HandleKey(dialog, status, static_cast<unsigned>(key));
    }
    // The ended dialog may still be on the screen, so the next loop or pump has to redraw.
    dirty_ = true;
}

void CTerminalBackend::PumpMessages() {
    // Without delay, get_wch gives ERR as soon as no key is waiting, which ends the loop. Blocking
    // is restored afterwards, as RunModalLoop relies on it to wait.
    nodelay(stdscr, TRUE);
    wint_t key = 0;
    int status = ERR;
    while ((status = get_wch(&key)) != ERR) {
        // Looked up anew for each key, because the key before it may have hidden or shown a
        // dialog. Keys typed while none is visible are dropped.
        CDialog* active = ActiveDialog();
        if (active != nullptr) HandleKey(*active, status, static_cast<unsigned>(key));
    }
    nodelay(stdscr, FALSE);
    if (dirty_) Redraw();
}

CDialog* CTerminalBackend::ActiveDialog() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->IsWindowVisible()) return *it;
    }
    return nullptr;
}

bool CTerminalBackend::IsTooSmall(int* columns, int* rows) const {
    *columns = 0;
    *rows = 0;
    for (CDialog* dialog : windows_) {
        // Each direction takes its own maximum: frames of 60 × 10 and 40 × 20 need 60 × 20. With
        // no visible dialog both stay 0, and the terminal is never too small.
        if (!dialog->IsWindowVisible()) continue;
        *columns = std::max(*columns, WindowOf(*dialog).FrameColumns());
        *rows = std::max(*rows, WindowOf(*dialog).FrameRows());
    }
    return COLS < *columns || LINES < *rows;
}

void CTerminalBackend::Redraw() {
    erase();
    int columns = 0;
    int rows = 0;
    if (IsTooSmall(&columns, &rows)) {
        DrawEnlargeRequest(columns, rows);
    } else {
        for (CDialog* dialog : windows_) {
            if (dialog->IsWindowVisible()) WindowOf(*dialog).Draw(*dialog);
        }
    }
    refresh();
    dirty_ = false;
}

void CTerminalBackend::HandleKey(CDialog& dialog, int status, unsigned key) {
    CTerminalWindow& window = WindowOf(dialog);
    // Set before the early return too, so that a resize redraws the screen even while the terminal
    // is too small.
    dirty_ = true;
    // Keys are not for dialogs the user cannot see.
    int columns = 0;
    int rows = 0;
    if (IsTooSmall(&columns, &rows)) return;
    const ControlState* focused = window.FocusedControl(dialog);
    const bool onButton = focused != nullptr && focused->source->kind == ControlKind::kPushButton;
    if (IsEnter(status, key)) {
        // With the focus on a button, Enter carries that button's id; otherwise it carries 0 and
        // the dialog decides what to do.
        dialog.DeliverKey(kVirtualKeyReturn, onButton ? focused->id : 0);
        return;
    }
    // Typed characters are dealt with and leave here, so the switch below sees just curses key
    // codes.
    if (status == OK) {
        if (key == kKeyEscape) dialog.DeliverKey(kVirtualKeyEscape);
        if (key == ' ' && onButton) dialog.DeliverCommand(focused->id);
        if (key == kKeyTab) window.MoveFocus(dialog, 1);
        if (key == kKeyCtrlC) dialog.DeliverClose();
        return;
    }
    switch (key) {
        // Nothing more to do: curses has updated COLS and LINES by now, and the redraw is already
        // asked for.
        case KEY_RESIZE:
            break;
        case KEY_F(4):
            dialog.DeliverClose();
            break;
        case KEY_F(2):
            OpenSystemMenu(dialog);
            break;
        case KEY_BTAB:
        case KEY_LEFT:
            window.MoveFocus(dialog, -1);
            break;
        case KEY_RIGHT:
            window.MoveFocus(dialog, 1);
            break;
        case KEY_UP:
            // When the list selection doesn't take the key, the arrow moves the focus instead.
            if (!window.MoveListSelection(dialog, -1)) window.MoveFocus(dialog, -1);
            break;
        case KEY_DOWN:
            if (!window.MoveListSelection(dialog, 1)) window.MoveFocus(dialog, 1);
            break;
        case KEY_PPAGE:
            window.MoveListSelection(dialog, -10);
            break;
        case KEY_NPAGE:
            window.MoveListSelection(dialog, 10);
            break;
        case KEY_HOME:
            window.MoveListSelection(dialog, -1000000);
            break;
        case KEY_END:
            window.MoveListSelection(dialog, 1000000);
            break;
        default:
            break;
    }
}

// A small menu under the dialog's caption: the program's entries and the close entry; ↑ ↓ to
// choose, Enter to take, Esc or F2 to leave it.
void CTerminalBackend::OpenSystemMenu(CDialog& dialog) {
    const std::vector<SystemMenuItem>& added = dialog.SystemMenuItems();
    if (added.empty()) return;
    std::vector<SystemMenuItem> entries;
    for (const SystemMenuItem& item : added) {
        // Entries with command 0 can't be chosen, so they are left out and the arrows needn't step
        // over them.
        if (item.commandId != 0) entries.push_back(item);
    }
    const bool closeBox = dialog.Template()->Has(kDialogCloseBox);
    // The command -1 marks the close entry; the end of this method tells it from the program's
    // entries by its sign.
    if (closeBox) entries.push_back({-1, std::string(kCloseMenuEntry)});
    std::vector<unsigned> accessKeys;
    int width = 0;
    for (SystemMenuItem& item : entries) {
        // The access key is read before the marks are stripped, and accessKeys keeps the order of
        // entries, so one index serves both.
        accessKeys.push_back(AccessKey(item.text));
        item.text = WithoutAccessKeyMarks(item.text);
        // Four extra cells leave two on each side of the widest text: 9 cells of text make a bar
        // of 13 and, with the frame, a box of 15.
        width = std::max(width, CellWidth(DecodeUtf8(item.text)) + 4);
    }
    const CTerminalWindow& window = WindowOf(dialog);
    const int left = window.FrameColumn(COLS) + 2;
    const int top = window.FrameRow(LINES) + 2;
    size_t chosen = 0;
    for (;;) {
        // Erases the menu of the previous turn along with the rest, so the box and the bar are
        // always drawn on a fresh picture.
        Redraw();
        DrawBox(top - 1, left - 1, width + 2, static_cast<int>(entries.size()) + 2);
        for (size_t i = 0; i < entries.size(); ++i) {
            const unsigned attributes = i == chosen ? kCellReverse : kCellPlain;
            const int row = top + static_cast<int>(i);
            FillCells(row, left, width, 1, attributes);
            PutCells(row, left + 2, entries[i].text, width - 2, attributes);
        }
        refresh();
        wint_t key = 0;
        const int status = get_wch(&key);
        if (status == ERR) continue;
        if (IsEnter(status, static_cast<unsigned>(key))) break;
        // Function keys and characters from 128 up become 0. As 0 also stands for an entry without
        // an access key, it must not be searched for as a match. Lower and upper case both work,
        // since AccessKey gives upper case too.
        const unsigned typed =
            status == OK && key < 128 ? static_cast<unsigned>(std::toupper(int(key))) : 0;
        const auto pressed = std::find(accessKeys.begin(), accessKeys.end(), typed);
        if (typed != 0 && pressed != accessKeys.end()) {
            chosen = static_cast<size_t>(pressed - accessKeys.begin());
            break;
        }
        if ((status == OK && key == kKeyEscape) || (status == KEY_CODE_YES && key == KEY_F(2))) {
            dirty_ = true;
            return;
        }
        if (status == KEY_CODE_YES && key == KEY_UP && chosen > 0) --chosen;
        if (status == KEY_CODE_YES && key == KEY_DOWN && chosen + 1 < entries.size()) ++chosen;
    }
    // Set before the command is delivered, so that the menu disappears at the next redraw whatever
    // the dialog does with it.
    dirty_ = true;
    if (entries[chosen].commandId < 0) {
        dialog.DeliverClose();
    } else {
        dialog.DeliverSystemCommand(entries[chosen].commandId);
    }
}

}  // namespace tovrel
