#pragma once
// The GTK window of one dialog: a top-level window with a header bar (caption, close box, the
// window menu), a fixed layout holding each control at its rectangle converted from dialog
// units, and the signal handlers that hand the user's actions to the dialog.

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "ui/toolkit/Dialog.h"

namespace tovrel {

class CGtkDialogWindow : public CBackendWindow {
  public:
    // `parent`: the window to centre on when the dialog has no owner (the one the user was
    // looking at), or null.
    CGtkDialogWindow(CDialog& dialog, GtkWindow* parent);
    ~CGtkDialogWindow() override;
    CGtkDialogWindow(const CGtkDialogWindow&) = delete;
    CGtkDialogWindow& operator=(const CGtkDialogWindow&) = delete;

    GtkWidget* Window() const { return window_; }

    void ShowOrHide();
    // Draws the window now, for the user to see it before the program goes on working.
    void PaintNow();
    void UpdateCaption();
    void UpdateIcon();
    void UpdateSystemMenu();
    void UpdateControl(int controlId, ControlChange change);

  private:
    // What a signal handler needs: the dialog and the control it came from.
    struct Source {
        CDialog* dialog;
        int controlId;
    };
    struct ControlWidgets {
        GtkWidget* outer = nullptr;  // placed in the layout; shown or hidden
        GtkWidget* inner = nullptr;  // the label, text view, button, tree view, bar or image
    };

    void MeasureDialogUnits();
    void ApplyTemplateFont();
    void BuildControls();
    ControlWidgets MakeControl(const ControlState& control);
    ControlWidgets MakeLabel(const ControlState& control);
    ControlWidgets MakeTextView(const ControlState& control);
    ControlWidgets MakeButton(const ControlState& control);
    ControlWidgets MakeList(const ControlState& control);
    ControlWidgets MakeIcon(const ControlState& control);
    void Place(const ControlState& control, ControlWidgets widgets);
    void FillControl(size_t index, ControlChange change);
    int PixelsX(int dialogUnits) const;
    int PixelsY(int dialogUnits) const;
    Source* NewSource(int controlId);

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cairo, gpointer data);
    static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data);
    static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer data);
    static void OnClicked(GtkButton* button, gpointer data);
    static void OnMenuItem(GtkMenuItem* item, gpointer data);

    CDialog& dialog_;
    GtkWidget* window_ = nullptr;
    GtkWidget* headerBar_ = nullptr;
    GtkWidget* menuButton_ = nullptr;
    GtkWidget* layout_ = nullptr;
    std::vector<ControlWidgets> controls_;  // in the order of dialog_.Controls()
    std::vector<std::unique_ptr<Source>> sources_;
    bool drawn_ = false;       // set each time GTK draws the window
    double unitWidth_ = 1.0;   // pixels in a dialog unit across: a quarter of the average width
    double unitHeight_ = 1.0;  // pixels in a dialog unit down: an eighth of the font's height
};

}  // namespace tovrel
