// Test doubles of the windows' outside effects: the service query, the error box, the alert and the password prompt.
#pragma once

#include "shell/alert_player.h"
#include "shell/error_box.h"
#include "shell/shell_services.h"

#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Answers service queries from a script, in turn; once the script is used up, every answer is empty (no answer).
class TScriptedQuery {
public:
    // Adds replies to the end of the script.
    void Then(std::initializer_list<std::string> replies);

    // The query to hand to a window.
    TServiceQuery Query();

    // The passwords asked with, in order, as 8-bit text.
    std::vector<std::string> Passwords;
    // Whether every query asked for keep-alive.
    bool AlwaysKeepAlive = true;
    // Runs at each query before it answers (to look at the windows while the query blocks).
    std::function<void()> DuringQuery;

private:
    std::deque<std::string> replies_;
};

// Records every message and answers it at once, as if the user had pressed OK.
class TRecordingErrorBox : public TErrorBox {
public:
    void Show(const QString& message) override;

    std::vector<QString> Messages;
    // Runs while the message is "on screen".
    std::function<void()> WhileShown;
};

// Counts the alerts.
class TCountingAlertPlayer : public TAlertPlayer {
public:
    void Play() override { ++Plays; }

    int Plays = 0;
};

// One scripted showing of the password dialog: what the user typed and how the dialog ended.
struct TScriptedDialog {
    QString Typed;
    int Result = mrCancel;
    bool MetServiceError = false;
};

// Plays the password dialog from a script: each showing stores the typed text as the real dialog does and ends as
// scripted; once the script is used up the user cancels.
class TScriptedPrompt {
public:
    void Then(std::initializer_list<TScriptedDialog> dialogs);

    // The prompt to hand to a window.
    TPasswordPrompt Prompt();

    int Shown = 0;

private:
    std::deque<TScriptedDialog> dialogs_;
};

// A signal reply: the version tag, four unread fields, the criteria, the signal code and the trade log.
std::string SignalReply(const std::string& criteria1, const std::string& criteria2, const std::string& criteria3,
                        const std::string& criteria4, const std::string& signal, const std::string& tradeLog);

// A signal reply with all criteria met and the given signal code and trade log.
std::string SignalReply(const std::string& signal, const std::string& tradeLog = "12:00 EUR/USD CALL WIN");
