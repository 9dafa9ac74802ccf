// Password dialogs played from a script.
#include "tests/util/scripted_prompt.h"

void TScriptedPrompt::Then(std::initializer_list<TScriptedDialog> dialogs) {
    dialogs_.insert(dialogs_.end(), dialogs);
}

TPasswordOutcome TScriptedPrompt::Ask() {
    ++Shown;
    TScriptedDialog dialog;
    if (!dialogs_.empty()) {
        dialog = dialogs_.front();
        dialogs_.pop_front();
    }
    // A dialog stores what was typed when OK was pressed, whatever came of it; a cancel stores nothing.
    const bool okPressed = dialog.Result != mrCancel || dialog.MetServiceError;
    if (okPressed) {
        MT4PASS = dialog.Typed;
    }
    return {dialog.Result, dialog.MetServiceError};
}

std::function<TPasswordOutcome()> TScriptedPrompt::Prompt() {
    return [this] { return Ask(); };
}
