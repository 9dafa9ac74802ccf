// A Qt signal window with scripted replies, a recording error box, a counting alert and a scripted password dialog.
#pragma once

#include "qt/application_loop.h"
#include "qt/signal_window.h"
#include "tests/qt/fakes.h"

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

    TScriptedQuery query_;
    TRecordingErrorBox box_;
    TCountingAlertPlayer alert_;
    TScriptedPrompt prompt_;
    TApplicationLoop application_;
    TQtServices services_;
    // Every blocking pause asked for; `DuringPause` runs inside each.
    std::vector<std::chrono::milliseconds> pauses_;
    std::function<void()> duringPause_;
    TQtSignalWindow* form_ = nullptr;

private:
    std::unique_ptr<TQtSignalWindow> owned_;
};
