// A password dialog without a toolkit: each showing plays one scripted step.
#pragma once

#include "flow/password_dialog_face.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

// What the user does in one showing of the dialog.
struct TDialogStep {
    enum class TAction { PressOk, Cancel, NoModalLoop };
    TAction Action = TAction::Cancel;
    std::u16string Typed;
};

// Plays one scripted step per showing, handing OK to the flow as a real face does; once the script is used up the
// user cancels. Records the error boxes and whether the dialog was on screen for each.
class TScriptedDialogFace : public TPasswordDialogFace {
public:
    void Then(std::initializer_list<TDialogStep> steps);

    int ShowModal(TPasswordDlg& dialog) override;
    void ShowErrorBox(const std::u16string& text) override;

    int Shown = 0;
    // MT4PASS as each dialog opened.
    std::vector<std::u16string> StoredAtOpening;
    std::vector<std::u16string> Messages;
    // For each message, whether the dialog was still shown.
    std::vector<bool> OverTheDialog;

private:
    std::deque<TDialogStep> steps_;
    bool onScreen_ = false;
};

// A press of OK with `typed` in the field.
TDialogStep PressOk(std::u16string typed);
