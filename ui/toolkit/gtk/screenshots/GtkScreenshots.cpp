// Saves DIR/NNN.png for every dialog template NNN as the GTK backend draws it, with sample
// contents in the controls that the program fills at run time: the message dialogs with a
// message of the program's own. Usage: tovrel-gtk-screenshots DIR

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/gtk/GtkBackend.h"

namespace tovrel {
namespace {

// A text for a control id, put into whichever dialog has that control.
struct SampleText {
    int controlId;
    const char* text;
};

constexpr SampleText kSampleTexts[] = {
    {IDC_HEADLINE, "Sample-Regular.otf"},
    {IDC_OVERALL_PERCENT, "40%"},
    {IDC_CURRENT_PERCENT, "75%"},
    {IDC_STEP_TEXT, "フォントを改訂しています。"},
    {IDC_SEARCH_STATUS, "/usr/share/fonts/opentype"},
};

// The message each message dialog shows in the program, by template.
struct SampleMessage {
    int dialogId;
    int controlId;
    int stringId;
};

// Keyed by dialog as well as control, because IDC_MESSAGE_TEXT and IDC_END_MESSAGE each stand in
// two dialogs that show different messages.
constexpr SampleMessage kSampleMessages[] = {
    {IDD_END_DIALOG, IDC_END_MESSAGE, IDS_REVISION_STOPPED},
    {IDD_MESSAGE_DIALOG, IDC_MESSAGE_TEXT, IDS_CONFIRM_STOP_REVISION},
    {IDD_OK_DIALOG, IDC_MESSAGE_TEXT, IDS_NO_FONT_FOUND},
    {IDD_NORMAL_END_DIALOG, IDC_END_MESSAGE, IDS_REVISION_DONE},
};

// Expects a created dialog. The fixed texts, the list and the bars are looked up with FindControl
// first, so one routine serves templates with and without them.
void FillSamples(CDialog& dialog) {
    for (const SampleMessage& sample : kSampleMessages) {
        if (dialog.Template()->id != sample.dialogId) continue;
        dialog.SetControlText(sample.controlId,
                              std::string(FindStringResource(sample.stringId).value_or("")));
    }
    for (const SampleText& sample : kSampleTexts) {
        if (dialog.FindControl(sample.controlId))
            dialog.SetControlText(sample.controlId, sample.text);
    }
    if (ControlState* list = dialog.FindControl(IDC_FONT_LIST)) {
        // Columns and rows are written straight into the control's state, which tells the backend
        // nothing; the two notifications below do that, columns before the rows that are shown in
        // them.
        list->columns = {{"フォント名", ColumnAlign::kLeft, 0}};
        list->rows = {"/usr/share/fonts/opentype/Sample-Regular.otf",
                      "/usr/share/fonts/opentype/Sample-Bold.otf"};
        dialog.NotifyControlChanged(IDC_FONT_LIST, ControlChange::kColumns);
        dialog.NotifyControlChanged(IDC_FONT_LIST, ControlChange::kRows);
    }
    // The positions match the sample texts "40%" and "75%", so bar and figure agree in the
    // picture.
    for (auto [id, position] : {std::pair{IDC_OVERALL_PROGRESS, 40}, {IDC_CURRENT_PROGRESS, 75}}) {
        if (ControlState* bar = dialog.FindControl(id)) {
            bar->position = position;
            dialog.NotifyControlChanged(id, ControlChange::kPosition);
        }
    }
}

// Pumps until the window has been drawn: a few frames after it is mapped.
void WaitUntilDrawn() {
    // Runs the full 20 rounds, at least 400 ms (20 × 20 ms). The sleep lets time pass between
    // rounds, so that events arriving later are handled in a following round.
    for (int i = 0; i < 20; ++i) {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        g_usleep(20 * 1000);
    }
}

// Gives false when the dialog can't be created or its picture can't be saved. The samples go in
// before the window is shown, and the wait comes before the screenshot, which needs a drawn
// window. With folder "out", template 100 goes to "out/100.png".
bool SaveDialog(const DialogTemplate& layout, const std::string& folder) {
    CDialog dialog(layout.id);
    if (!dialog.Create(nullptr)) return false;
    FillSamples(dialog);
    dialog.ShowWindow(true);
    WaitUntilDrawn();
    const std::string path = folder + "/" + std::to_string(layout.id) + ".png";
    const bool saved = CGtkBackend::SaveScreenshot(dialog, path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", path.c_str());
    dialog.DestroyWindow();
    return saved;
}

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
    using namespace tovrel;
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovrel-gtk-screenshots DIR\n");
        return 2;
    }
    auto backend = CGtkBackend::Open();
    if (!backend) {
        std::fprintf(stderr, "tovrel-gtk-screenshots: GTK cannot open a display\n");
        return 1;
    }
    InstallDialogBackend(std::move(backend));
    // Exit status: 0 when every dialog was saved, 1 when one failed or no display opened, 2 for
    // wrong usage.
    bool allSaved = true;
    for (const DialogTemplate& layout : AllDialogTemplates()) {
        // SaveDialog stands left of && so that it still runs after an earlier failure; the other
        // way round, the first failure would skip the remaining dialogs.
        allSaved = SaveDialog(layout, argv[1]) && allSaved;
    }
    return allSaved ? 0 : 1;
}
