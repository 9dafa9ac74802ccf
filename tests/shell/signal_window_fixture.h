// A Qt signal window with scripted replies, a recording error box, a counting alert and a scripted password dialog.
#pragma once

#include "shell/application_loop.h"
#include "shell/qt_signal_window.h"
#include "tests/shell/shell_fakes.h"

#include <QString>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class SignalWindowTest : public ::testing::Test {
protected:
    SignalWindowTest();
    ~SignalWindowTest() override;

    // Builds the window (hidden, as the start-up code gets it) without running its creation handler.
    TQtSignalWindow& Build();

    // Builds the window and runs its creation handler, which makes the first refresh with `firstReply`.
    TQtSignalWindow& Create(const std::string& firstReply);

    // Runs one timed refresh with `reply`.
    void Refresh(const std::string& reply);

    TScriptedQuery query;
    TRecordingErrorBox box;
    TCountingAlertPlayer alert;
    TScriptedPrompt prompt;
    TApplicationLoop application;
    TShellServices services;
    // Every blocking pause asked for; `DuringPause` runs inside each.
    std::vector<std::chrono::milliseconds> pauses;
    std::function<void()> DuringPause;
    TQtSignalWindow* form = nullptr;

private:
    std::unique_ptr<TQtSignalWindow> owned_;
};
