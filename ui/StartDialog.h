#pragma once
// The introduction: what the package revises, and "次へ" to start the search. "中　止" and Esc
// ask first whether to stop; "はい" ends the introduction with kIdCancel.

#include "resources/ResourceIds.h"
#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/Static.h"

namespace tovrel {

class CResFileCtrl;

class CStartDialog : public CDialog {
  public:
    static constexpr int IDD = IDD_START_DIALOG;
    // The introduction text comes from the process-wide manifest (GetResFileCtrl), with the
    // target catalogue built first.
    CStartDialog() : CDialog(IDD) {}
    // The introduction text comes from `manifest`, borrowed for the object's lifetime.
    explicit CStartDialog(const CResFileCtrl& manifest) : CDialog(IDD), manifest_(&manifest) {}

  protected:
    void DoDataExchange(CDataExchange& exchange) override;
    // Shows the manifest's introduction text in IDC_FONT_TITLES, an empty text too.
    bool OnInitDialog() override;
    void OnCancel() override;

  private:
    CStatic fontTitles_;
    const CResFileCtrl* manifest_ = nullptr;
};

}  // namespace tovrel
