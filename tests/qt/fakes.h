// Test doubles of the Qt windows' outside effects: the error box and the alert, besides the scripted service and
// password dialogs of tests/util.
#pragma once

#include "qt/alert_player.h"
#include "qt/error_box.h"
#include "tests/util/scripted_prompt.h"
#include "tests/util/scripted_query.h"
#include "tests/util/signal_replies.h"

#include <QString>
#include <functional>
#include <vector>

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
