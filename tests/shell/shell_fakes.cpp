// Test doubles of the windows' outside effects.
#include "tests/shell/shell_fakes.h"

#include "shell/startup.h"

void TScriptedQuery::Then(std::initializer_list<std::string> replies) {
    replies_.insert(replies_.end(), replies);
}

TServiceQuery TScriptedQuery::Query() {
    return [this](std::string Password, bool KeepAlive) {
        Passwords.push_back(Password);
        AlwaysKeepAlive = AlwaysKeepAlive && KeepAlive;
        if (DuringQuery) {
            DuringQuery();
        }
        if (replies_.empty()) {
            return std::string();
        }
        std::string reply = replies_.front();
        replies_.pop_front();
        return reply;
    };
}

void TRecordingErrorBox::Show(const QString& message) {
    Messages.push_back(message);
    if (WhileShown) {
        WhileShown();
    }
}

void TScriptedPrompt::Then(std::initializer_list<TScriptedDialog> dialogs) {
    dialogs_.insert(dialogs_.end(), dialogs);
}

TPasswordPrompt TScriptedPrompt::Prompt() {
    return [this] {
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
        return TPasswordOutcome{dialog.Result, dialog.MetServiceError};
    };
}

std::string SignalReply(const std::string& criteria1, const std::string& criteria2, const std::string& criteria3,
                        const std::string& criteria4, const std::string& signal, const std::string& tradeLog) {
    return "v1.7v;0;0;0;0;" + criteria1 + ";" + criteria2 + ";" + criteria3 + ";" + criteria4 + ";" + signal + ";" +
           tradeLog;
}

std::string SignalReply(const std::string& signal, const std::string& tradeLog) {
    return SignalReply("1", "1", "1", "1", signal, tradeLog);
}
