// A password dialog without a toolkit.
#include "tests/flow/scripted_dialog_face.h"

#include "flow/globals.h"
#include "flow/password_unit.h"

void TScriptedDialogFace::Then(std::initializer_list<TDialogStep> steps) {
    steps_.insert(steps_.end(), steps);
}

int TScriptedDialogFace::ShowModal(TPasswordDlg& dialog) {
    ++Shown;
    // Taken before the step plays, so each entry is the password its dialog opened with, whatever
    // the OK handler then does to MT4PASS.
    StoredAtOpening.push_back(MT4PASS);
    TDialogStep step;
    if (!steps_.empty()) {
        step = steps_.front();
        steps_.pop_front();
    }
    switch (step.Action) {
    case TDialogStep::TAction::PressOk:
        // True just while the OK handler runs: an error box raised from it counts as over the
        // dialog, one raised after ShowModal returns does not.
        onScreen_ = true;
        dialog.OKBtnClick(step.Typed);
        onScreen_ = false;
        return dialog.ModalResult();
    case TDialogStep::TAction::Cancel:
        return mrCancel;
    case TDialogStep::TAction::NoModalLoop:
        break;
    }
    return 0;
}

void TScriptedDialogFace::ShowErrorBox(const std::u16string& text) {
    Messages.push_back(text);
    OverTheDialog.push_back(onScreen_);
}

TDialogStep PressOk(std::u16string typed) {
    return {TDialogStep::TAction::PressOk, std::move(typed)};
}
