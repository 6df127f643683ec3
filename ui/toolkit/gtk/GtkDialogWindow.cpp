/*
 * Builds one GTK window from a dialog's template and keeps it in step with the dialog's state. The
 * constructor measures the font, makes and places the controls, and fills them; afterwards
 * UpdateControl and the other Update methods read the dialog again and push the changed part to
 * the widgets. The entries of controls_ stand in the order of dialog_.Controls(), so one index
 * serves both. User actions travel the other way: static signal handlers receive a Source, which
 * names the dialog and an id, and deliver the action without closing anything themselves.
 */
#include "ui/toolkit/gtk/GtkDialogWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "resources/ProgramIcon.h"
#include "ui/toolkit/DialogMessage.h"

namespace tovrel {

namespace {

// Every template names a Windows Japanese UI face; the desktop draws them with this one.
constexpr const char* kFontFamilies = "Noto Sans CJK JP, IPAPGothic, IPAGothic, sans-serif";
// The characters whose mean width is a font's average character width.
constexpr const char* kAverageWidthSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The key under which each push button keeps its control id.
constexpr const char* kButtonIdKey = "tovrel-control-id";
// How long PaintNow waits for GTK's next frame.
constexpr gint64 kPaintWaitMicroseconds = 100 * 1000;

// A menu text in GTK's mnemonic form: the "&A" that marks an access key becomes "_A", "&&" a
// plain "&", and an underscore stays one.
std::string MnemonicText(std::string_view text) {
    // For example, "&File_1 && more" becomes "_File__1 & more". An "&" at the very end has no
    // partner and is copied as it is.
    std::string converted;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_') {
            converted += "__";
        } else if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') converted.push_back('_');
            converted.push_back(text[i]);
        } else {
            converted.push_back(text[i]);
        }
    }
    return converted;
}

// The control id of the push button that has the focus in `window`, or 0.
int FocusedButtonId(GtkWidget* window) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    if (focus == nullptr) return 0;
    // A widget without the key, such as a text view, yields a null pointer, which reads as 0.
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(focus), kButtonIdKey));
}

// The PNG image of an .ico file (its largest entry), or empty: GTK's own .ico reader misreads
// the 32-bit entries with alpha, and the PNG entry scales down cleanly.
std::span<const uint8_t> PngEntry(std::span<const uint8_t> ico) {
    // An .ico file starts with a 6-byte header that holds the entry count in bytes 4 and 5,
    // followed by 16-byte entries with the image's size at byte 8 and its offset at byte 12, low
    // byte first. The first entry whose data starts with the PNG signature is taken.
    constexpr size_t kHeaderSize = 6;
    constexpr size_t kEntrySize = 16;
    constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
    if (ico.size() < kHeaderSize) return {};
    const size_t count = ico[4] | size_t(ico[5]) << 8;
    // The second condition stops at the end of the data whatever the count claims: 40 bytes have
    // room for two entries (6 + 32 = 38), and a third would need 54.
    for (size_t i = 0; i < count && kHeaderSize + (i + 1) * kEntrySize <= ico.size(); ++i) {
        const uint8_t* entry = ico.data() + kHeaderSize + i * kEntrySize;
        const size_t size =
            entry[8] | size_t(entry[9]) << 8 | size_t(entry[10]) << 16 | size_t(entry[11]) << 24;
        const size_t offset =
            entry[12] | size_t(entry[13]) << 8 | size_t(entry[14]) << 16 | size_t(entry[15]) << 24;
        // The order matters: the offset is checked first so that the subtraction cannot wrap, and
        // comparing with the remaining room avoids a sum of offset and size that could overflow.
        // The last test makes sure that the signature comparison has enough bytes to read.
        if (offset > ico.size() || size > ico.size() - offset || size < sizeof kPngSignature) {
            continue;
        }
        auto image = ico.subspan(offset, size);
        if (std::equal(std::begin(kPngSignature), std::end(kPngSignature), image.begin())) {
            return image;
        }
    }
    return {};
}

// Answers a new square pixbuf that the caller must unref, or null when the icon is missing or
// cannot be read.
GdkPixbuf* IconPixbuf(int iconId, int size) {
    auto png = PngEntry(FindIconResource(iconId));
    if (png.empty() || size <= 0) return nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GdkPixbuf* scaled = nullptr;
    const bool read = gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr);
    // The loader must be closed before it is released, even after a failed write, so the close
    // stands first in the condition.
    if (gdk_pixbuf_loader_close(loader, nullptr) && read) {
        GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(loader);
        // The loaded image belongs to the loader and goes with it; the scaled copy is independent
        // and survives the unref below.
        if (image) scaled = gdk_pixbuf_scale_simple(image, size, size, GDK_INTERP_HYPER);
    }
    g_object_unref(loader);
    return scaled;
}

void SetTextViewText(GtkWidget* view, const std::string& text) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    // GTK wants the length in bytes, which is what size() counts, so Japanese text of several
    // bytes per character is passed whole.
    gtk_text_buffer_set_text(buffer, text.c_str(), static_cast<int>(text.size()));
}

void ScrollToEnd(GtkWidget* view) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    // With use_align FALSE the two alignment values are ignored, and GTK scrolls just far enough
    // to bring the end into view.
    gtk_text_view_scroll_to_iter(GTK_TEXT_VIEW(view), &end, 0.0, FALSE, 0.0, 1.0);
}

// A frame that cuts its child at its own size: the child may want more room than the
// template gives it, and never spills over its neighbours.
GtkWidget* Clipped(GtkWidget* child, bool border) {
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    // The EXTERNAL policy shows no scroll bars and lets the frame be smaller than its child. With
    // NEVER, the frame would grow to the child's size and nothing would be cut.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_EXTERNAL,
                                   GTK_POLICY_EXTERNAL);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller),
                                        border ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
    gtk_container_add(GTK_CONTAINER(scroller), child);
    return scroller;
}

void ListAppend(GtkListStore* store, const std::string& text) {
    GtkTreeIter row;
    gtk_list_store_append(store, &row);
    gtk_list_store_set(store, &row, 0, text.c_str(), -1);
}

}  // namespace

CGtkDialogWindow::CGtkDialogWindow(CDialog& dialog, GtkWindow* parent) : dialog_(dialog) {
    const DialogTemplate& layout = *dialog.Template();
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Takes a reference of our own beside the one GTK holds on a toplevel, so window_ remains a
    // valid object until the destructor lets it go.
    g_object_ref_sink(window_);
    headerBar_ = gtk_header_bar_new();
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(headerBar_), layout.Has(kDialogCloseBox));
    // The close box at most: no template has a minimise or maximise box.
    gtk_header_bar_set_decoration_layout(GTK_HEADER_BAR(headerBar_),
                                         layout.Has(kDialogCloseBox) ? ":close" : ":");
    // The title bar has to be set before the window is realized, so this comes well before the
    // first show.
    gtk_window_set_titlebar(GTK_WINDOW(window_), headerBar_);
    gtk_window_set_deletable(GTK_WINDOW(window_), layout.Has(kDialogCloseBox));
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_window_set_modal(GTK_WINDOW(window_), dialog.IsModal());
    gtk_window_set_keep_above(GTK_WINDOW(window_), layout.Has(kDialogTopmost));
    // An owned dialog gets no taskbar entry of its own unless its template asks for one.
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_),
                                     dialog.Owner() != nullptr && !layout.Has(kDialogTaskBar));
    if (layout.Has(kDialogCentered)) {
        gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    }
    // An owner overrides the parent passed in, even with null when the owner has no GTK window.
    if (dialog.Owner() != nullptr) {
        auto* owner = dynamic_cast<CGtkDialogWindow*>(dialog.Owner()->BackendWindow());
        parent = owner != nullptr ? GTK_WINDOW(owner->Window()) : nullptr;
    }
    if (parent != nullptr) gtk_window_set_transient_for(GTK_WINDOW(window_), parent);
    // Over its owner, or over the window the user was looking at; else in the screen's middle.
    // GTK places it so itself where no window manager does.
    if (!layout.Has(kDialogCentered)) {
        // A hidden parent gives the user no place to look at, so the window then goes to the
        // middle of the screen.
        const bool overParent = parent != nullptr && gtk_widget_get_visible(GTK_WIDGET(parent));
        gtk_window_set_position(GTK_WINDOW(window_),
                                overParent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    }
    ApplyTemplateFont();
    // PixelsX and PixelsY depend on the units measured here, so this must precede the sizing of
    // layout_ and the placing of the controls.
    MeasureDialogUnits();
    layout_ = gtk_fixed_new();
    gtk_widget_set_size_request(layout_, PixelsX(layout.width), PixelsY(layout.height));
    gtk_container_add(GTK_CONTAINER(window_), layout_);
    // Keys and the close box concern the whole dialog, so their handlers read only the dialog from
    // this Source and the id stays 0.
    Source* self = NewSource(0);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), self);
    // This handler gets the window object itself instead of a Source, because it sets drawn_ for
    // PaintNow.
    g_signal_connect(window_, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), self);
    BuildControls();
    UpdateCaption();
    UpdateIcon();
    UpdateSystemMenu();
    // The header bar and the layout are shown inside a window that is still hidden; ShowOrHide
    // brings up window_ itself.
    gtk_widget_show_all(headerBar_);
    gtk_widget_show(layout_);
    // Place has filled in the contents but not the visibility, so this pass shows the widgets and
    // hides those whose state says so.
    for (size_t i = 0; i < controls_.size(); ++i) FillControl(i, ControlChange::kVisibility);
}

CGtkDialogWindow::~CGtkDialogWindow() {
    // Destroying takes the window and its children down; the unref then gives up the constructor's
    // reference. The members are freed after this body, so the Sources outlive the widgets whose
    // handlers point to them.
    gtk_widget_destroy(window_);
    g_object_unref(window_);
}

CGtkDialogWindow::Source* CGtkDialogWindow::NewSource(int controlId) {
    // Each Source is allocated by itself, so its address, which GTK keeps as handler data, does
    // not move when the vector grows.
    sources_.push_back(std::make_unique<Source>(Source{&dialog_, controlId}));
    return sources_.back().get();
}

void CGtkDialogWindow::ApplyTemplateFont() {
    std::string css = std::string("* { font-family: ") + kFontFamilies +
                      "; font-size: " + std::to_string(dialog_.Template()->fontPointSize) + "pt; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    // Added for the screen instead of window_ alone, so the rule also reaches menus, which GTK
    // shows in windows of their own, and the program's other dialogs. The screen keeps its own
    // reference to the provider.
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(window_),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

// A horizontal dialog unit is a quarter of the font's average character width, and a vertical one
// an eighth of its height. If the 52 letters measure 364 by 16 pixels, the average is 364 / 52 =
// 7, which gives units of 1.75 and 2 pixels.
void CGtkDialogWindow::MeasureDialogUnits() {
    PangoLayout* text = gtk_widget_create_pango_layout(window_, kAverageWidthSample);
    PangoFontDescription* font = pango_font_description_from_string(kFontFamilies);
    // Pango counts font sizes in 1/PANGO_SCALE of a point.
    pango_font_description_set_size(font, dialog_.Template()->fontPointSize * PANGO_SCALE);
    pango_layout_set_font_description(text, font);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(text, &width, &height);
    pango_font_description_free(font);
    g_object_unref(text);
    // Rounded to whole pixels before it is divided: a sample of 370 pixels averages 7.12 and
    // counts as 7.
    const double averageWidth = std::round(width / 52.0);
    unitWidth_ = averageWidth / 4.0;
    unitHeight_ = height / 8.0;
}

int CGtkDialogWindow::PixelsX(int dialogUnits) const {
    // Rounds to the nearest pixel, halves away from zero: at 1.75 pixels a unit, 50 units are 87.5
    // and become 88, while 49 are 85.75 and become 86.
    return static_cast<int>(std::lround(dialogUnits * unitWidth_));
}

int CGtkDialogWindow::PixelsY(int dialogUnits) const {
    return static_cast<int>(std::lround(dialogUnits * unitHeight_));
}

void CGtkDialogWindow::BuildControls() {
    // Every control gets an entry in this order, which is what lets FillControl use one index for
    // states and widgets.
    for (const ControlState& control : dialog_.Controls()) {
        Place(control, MakeControl(control));
    }
}

void CGtkDialogWindow::Place(const ControlState& control, ControlWidgets widgets) {
    const DialogRect& rect = control.source->rect;
    gtk_widget_set_size_request(widgets.outer, PixelsX(rect.width), PixelsY(rect.height));
    gtk_fixed_put(GTK_FIXED(layout_), widgets.outer, PixelsX(rect.x), PixelsY(rect.y));
    // FillControl looks the widgets up in controls_, so they must be stored before the calls
    // below. Those calls are the same for every kind of control, because FillControl skips a
    // change that does not concern the kind.
    controls_.push_back(widgets);
    FillControl(controls_.size() - 1, ControlChange::kText);
    FillControl(controls_.size() - 1, ControlChange::kColumns);
    FillControl(controls_.size() - 1, ControlChange::kRows);
    FillControl(controls_.size() - 1, ControlChange::kPosition);
}

// The outer widget is the one that is placed, sized and shown or hidden; the inner one receives
// the text, rows or position. They are the same widget for a button.
CGtkDialogWindow::ControlWidgets CGtkDialogWindow::MakeControl(const ControlState& control) {
    switch (control.source->kind) {
        case ControlKind::kStaticText:
            return MakeLabel(control);
        case ControlKind::kEdit:
            return MakeTextView(control);
        case ControlKind::kPushButton:
            return MakeButton(control);
        case ControlKind::kListView:
            return MakeList(control);
        case ControlKind::kProgressBar: {
            GtkWidget* bar = gtk_progress_bar_new();
            // The event box takes the template's full height, and the bar keeps its own thickness
            // in the middle of it.
            gtk_widget_set_valign(bar, GTK_ALIGN_CENTER);
            GtkWidget* box = gtk_event_box_new();
            gtk_container_add(GTK_CONTAINER(box), bar);
            return {box, bar};
        }
        case ControlKind::kIcon:
            return MakeIcon(control);
    }
    return {};
}

CGtkDialogWindow::ControlWidgets CGtkDialogWindow::MakeLabel(const ControlState& control) {
    GtkWidget* label = gtk_label_new(nullptr);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
    gtk_widget_set_valign(label, GTK_ALIGN_START);
    gtk_widget_set_halign(label, GTK_ALIGN_FILL);
    if (!HasStyle(*control.source, kControlNoWordWrap)) {
        gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        // Breaks between words where it can and inside a word where it must, so a long run without
        // spaces still fits.
        gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
        // Keeps the label from asking for the width of its whole text on one line; it wraps at the
        // width its frame gives it instead.
        gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
    }
    return {Clipped(label, false), label};
}

CGtkDialogWindow::ControlWidgets CGtkDialogWindow::MakeTextView(const ControlState& control) {
    GtkWidget* view = gtk_text_view_new();
    const bool multiLine = HasStyle(*control.source, kControlMultiLine);
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), !HasStyle(*control.source, kControlReadOnly));
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
    // A read-only field that shows the work's status takes no focus; a message may be selected.
    gtk_widget_set_can_focus(view, HasStyle(*control.source, kControlTabStop));
    // A single-line field does not wrap, so text beyond its width is cut by the frame.
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view),
                                multiLine ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
    if (!multiLine) gtk_text_view_set_justification(GTK_TEXT_VIEW(view), GTK_JUSTIFY_LEFT);
    GtkStyleContext* style = gtk_widget_get_style_context(view);
    gtk_style_context_add_class(style, "view");
    return {Clipped(view, HasStyle(*control.source, kControlBorder)), view};
}

CGtkDialogWindow::ControlWidgets CGtkDialogWindow::MakeButton(const ControlState& control) {
    // The caption comes from the kText fill in Place.
    GtkWidget* button = gtk_button_new_with_label("");
    // The default button only looks different here; Enter reaches the dialog through OnKeyPress,
    // not through GTK's default widget.
    if (HasStyle(*control.source, kControlDefaultButton)) {
        gtk_style_context_add_class(gtk_widget_get_style_context(button), "suggested-action");
    }
    // The id is kept twice: on the button, where FocusedButtonId reads it for Enter, and in the
    // Source, which OnClicked reads for a press.
    g_object_set_data(G_OBJECT(button), kButtonIdKey, GINT_TO_POINTER(control.id));
    g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), NewSource(control.id));
    return {button, button};
}

CGtkDialogWindow::ControlWidgets CGtkDialogWindow::MakeList(const ControlState& control) {
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    GtkWidget* tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The tree view holds its own reference to the store, so the store lives as long as the view
    // uses it.
    g_object_unref(store);
    // The one column draws its text from column 0 of the store, which ListAppend fills.
    GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(
        "", gtk_cell_renderer_text_new(), "text", 0, nullptr);
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree), column);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree),
                                      HasStyle(*control.source, kControlReportView));
    return {Clipped(tree, HasStyle(*control.source, kControlBorder)), tree};
}

CGtkDialogWindow::ControlWidgets CGtkDialogWindow::MakeIcon(const ControlState& control) {
    const DialogRect& rect = control.source->rect;
    GtkWidget* image = gtk_image_new();
    if (GdkPixbuf* icon = IconPixbuf(control.source->iconId,
                                     std::min(PixelsX(rect.width), PixelsY(rect.height)))) {
        gtk_image_set_from_pixbuf(GTK_IMAGE(image), icon);
        g_object_unref(icon);
    }
    gtk_widget_set_halign(image, GTK_ALIGN_START);
    gtk_widget_set_valign(image, GTK_ALIGN_START);
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(box), image);
    return {box, image};
}

// Copies one aspect of a control's state to its widget. The index must be valid in both the
// dialog's controls and controls_; a change that does not apply to the control's kind does
// nothing.
void CGtkDialogWindow::FillControl(size_t index, ControlChange change) {
    const ControlState& control = dialog_.Controls()[index];
    const ControlWidgets& widgets = controls_[index];
    const ControlKind kind = control.source->kind;
    switch (change) {
        case ControlChange::kVisibility:
            // Shows the inner widgets too, which showing the outer one alone would leave hidden;
            // the next line then decides for the control as a whole.
            gtk_widget_show_all(widgets.outer);
            gtk_widget_set_visible(widgets.outer, control.visible);
            return;
        case ControlChange::kText:
            if (kind == ControlKind::kStaticText) {
                gtk_label_set_text(GTK_LABEL(widgets.inner), control.text.c_str());
            } else if (kind == ControlKind::kPushButton) {
                gtk_button_set_label(GTK_BUTTON(widgets.inner), control.text.c_str());
            } else if (kind == ControlKind::kEdit) {
                SetTextViewText(widgets.inner, control.text);
                // Setting the text replaces the whole buffer, so the view is moved to the end
                // again to keep the latest lines in sight.
                if (HasStyle(*control.source, kControlAutoVScroll)) ScrollToEnd(widgets.inner);
            }
            return;
        case ControlChange::kColumns:
            // The tree view has a single column, so the heading and width come from the first one
            // in the state.
            if (kind == ControlKind::kListView && !control.columns.empty()) {
                GtkTreeViewColumn* column =
                    gtk_tree_view_get_column(GTK_TREE_VIEW(widgets.inner), 0);
                gtk_tree_view_column_set_title(column, control.columns[0].heading.c_str());
                // A width of zero or less leaves the sizing to GTK.
                if (control.columns[0].widthPixels > 0) {
                    gtk_tree_view_column_set_fixed_width(column, control.columns[0].widthPixels);
                }
            }
            return;
        case ControlChange::kRows:
            if (kind == ControlKind::kListView) {
                auto* store = GTK_LIST_STORE(gtk_tree_view_get_model(GTK_TREE_VIEW(widgets.inner)));
                // The rows are rebuilt from the state, so a row inserted in the middle ends up in
                // its place without tracking the index.
                gtk_list_store_clear(store);
                for (const std::string& row : control.rows) ListAppend(store, row);
            }
            return;
        case ControlChange::kPosition:
            if (kind == ControlKind::kProgressBar) {
                const int range = control.rangeMax - control.rangeMin;
                // GTK wants a fraction from 0 to 1: position 25 in a range of 0 to 100 gives 0.25.
                // An empty range gives 0 instead of a division by zero.
                const double fraction =
                    range > 0 ? double(control.position - control.rangeMin) / range : 0.0;
                gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(widgets.inner), fraction);
            }
            return;
    }
}

void CGtkDialogWindow::ShowOrHide() {
    if (dialog_.IsWindowVisible()) {
        gtk_widget_show(window_);
        // Presenting also raises the window and asks for the focus, which showing alone need not
        // do.
        if (dialog_.Template()->Has(kDialogForeground)) gtk_window_present(GTK_WINDOW(window_));
    } else {
        gtk_widget_hide(window_);
    }
}

void CGtkDialogWindow::PaintNow() {
    // A window that is not on the screen gets no draw signal, and the wait below would run its
    // full time for nothing.
    if (!gtk_widget_get_mapped(window_)) return;
    // GTK draws at its next frame: run the main loop until it has, then wait for the X server.
    drawn_ = false;
    gtk_widget_queue_draw(window_);
    // OnDraw sets drawn_ when the frame comes. The limit of 100 ms keeps the program going if none
    // does.
    const gint64 deadline = g_get_monotonic_time() + kPaintWaitMicroseconds;
    while (!drawn_ && g_get_monotonic_time() < deadline) {
        // Events of other kinds are handled here as well, so a handler may run during a paint. The
        // short sleep when nothing is pending keeps the loop from using the processor fully.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    gdk_display_sync(gtk_widget_get_display(window_));
}

void CGtkDialogWindow::UpdateCaption() {
    const bool titled = dialog_.Template()->Has(kDialogCaption);
    // The window carries the caption even when the template has no caption bar; only the text in
    // the header bar is then left empty.
    gtk_window_set_title(GTK_WINDOW(window_), dialog_.Caption().c_str());
    gtk_header_bar_set_title(GTK_HEADER_BAR(headerBar_), titled ? dialog_.Caption().c_str() : "");
}

void CGtkDialogWindow::UpdateIcon() {
    // The big icon is preferred, the small one stands in for it, and 0 for both means no icon.
    const int iconId = dialog_.BigIconId() != 0 ? dialog_.BigIconId() : dialog_.SmallIconId();
    GdkPixbuf* icon = iconId != 0 ? IconPixbuf(iconId, 48) : nullptr;
    // A null pixbuf takes a former icon away. The window keeps its own reference, so ours is
    // released afterwards.
    gtk_window_set_icon(GTK_WINDOW(window_), icon);
    if (icon) g_object_unref(icon);
}

void CGtkDialogWindow::UpdateSystemMenu() {
    // The menu is built anew at each change, so the old button goes first. The pointer is cleared
    // before the early return, or the next call would destroy the same button again.
    if (menuButton_) gtk_widget_destroy(menuButton_);
    menuButton_ = nullptr;
    if (!dialog_.HasSystemMenu() || dialog_.SystemMenuItems().empty()) return;
    GtkWidget* menu = gtk_menu_new();
    for (const SystemMenuItem& item : dialog_.SystemMenuItems()) {
        // An item with command id 0 is a separator and gets no handler.
        GtkWidget* entry = item.commandId == 0
                               ? gtk_separator_menu_item_new()
                               : gtk_menu_item_new_with_mnemonic(MnemonicText(item.text).c_str());
        if (item.commandId != 0) {
            // The Source's controlId field carries the menu command here, and OnMenuItem reads it
            // as such.
            g_signal_connect(entry, "activate", G_CALLBACK(OnMenuItem), NewSource(item.commandId));
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    }
    // The menu pops up in a window of its own, so showing the menu button does not show its
    // entries.
    gtk_widget_show_all(menu);
    menuButton_ = gtk_menu_button_new();
    gtk_menu_button_set_popup(GTK_MENU_BUTTON(menuButton_), menu);
    gtk_button_set_image(GTK_BUTTON(menuButton_),
                         gtk_image_new_from_icon_name("open-menu-symbolic", GTK_ICON_SIZE_BUTTON));
    gtk_header_bar_pack_end(GTK_HEADER_BAR(headerBar_), menuButton_);
    gtk_widget_show_all(menuButton_);
}

void CGtkDialogWindow::UpdateControl(int controlId, ControlChange change) {
    const auto controls = dialog_.Controls();
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i) {
        // The search goes on after a match, so controls that share an id are all refreshed.
        if (controls[i].id == controlId) FillControl(i, change);
    }
}

gboolean CGtkDialogWindow::OnDraw(GtkWidget*, cairo_t*, gpointer data) {
    static_cast<CGtkDialogWindow*>(data)->drawn_ = true;
    // FALSE lets GTK go on and draw the window's contents.
    return FALSE;
}

gboolean CGtkDialogWindow::OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data) {
    auto* source = static_cast<Source*>(data);
    // A hidden dialog takes no input: the key is swallowed, and no widget sees it.
    if (!source->dialog->IsWindowVisible()) return TRUE;
    switch (event->keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            // The focused button's id goes along so that the dialog can take it into account; it
            // is 0 when no push button has the focus. Answering TRUE keeps GTK from also
            // activating that button, which would deliver a second action through OnClicked.
            source->dialog->DeliverKey(kVirtualKeyReturn, FocusedButtonId(widget));
            return TRUE;
        case GDK_KEY_Escape:
            source->dialog->DeliverKey(kVirtualKeyEscape);
            return TRUE;
        default:
            // Other keys go on to GTK, so Tab still moves the focus and Space still presses the
            // focused button.
            return FALSE;
    }
}

gboolean CGtkDialogWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* source = static_cast<Source*>(data);
    // A window manager may send a close request even to a window without a close box; that request
    // is dropped.
    if (source->dialog->IsWindowVisible() && source->dialog->Template()->Has(kDialogCloseBox)) {
        source->dialog->DeliverClose();
    }
    // TRUE stops GTK from destroying the window, which stays until the dialog ends and its window
    // object is released.
    return TRUE;
}

void CGtkDialogWindow::OnClicked(GtkButton*, gpointer data) {
    auto* source = static_cast<Source*>(data);
    // A press that arrives after the dialog was hidden is dropped.
    if (source->dialog->IsWindowVisible()) source->dialog->DeliverCommand(source->controlId);
}

void CGtkDialogWindow::OnMenuItem(GtkMenuItem*, gpointer data) {
    auto* source = static_cast<Source*>(data);
    if (source->dialog->IsWindowVisible()) source->dialog->DeliverSystemCommand(source->controlId);
}

}  // namespace tovrel
