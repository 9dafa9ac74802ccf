// Password dialogs played from a script, for tests of everything that asks for the password.
#pragma once

#include "flow/globals.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

// One scripted showing of the password dialog: what the user typed and how the dialog ended.
struct TScriptedDialog {
    std::u16string Typed;
    int Result = mrCancel;
    bool MetServiceError = false;
};

// Plays the password dialog from a script: each showing stores the typed text as the real dialog does and ends as
// scripted; once the script is used up the user cancels.
class TScriptedPrompt {
public:
    // Adds showings to the end of the script.
    void Then(std::initializer_list<TScriptedDialog> dialogs);

    // Plays the next showing.
    TPasswordOutcome Ask();

    // The prompt as a function; it refers to this object.
    std::function<TPasswordOutcome()> Prompt();

    // How many dialogs were shown.
    int Shown = 0;

private:
    std::deque<TScriptedDialog> dialogs_;
};
