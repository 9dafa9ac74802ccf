// The signal window's flow on a scripted face, with scripted service replies.
#pragma once

#include "flow/mainunit.h"
#include "tests/flow/recorded_history.h"
#include "tests/flow/scripted_signal_face.h"
#include "tests/util/scripted_query.h"

#include <gtest/gtest.h>
#include <string>

class SignalFlowTest : public ::testing::Test {
protected:
    SignalFlowTest();
    ~SignalFlowTest() override;

    // Runs the creation handler, whose first refresh gets `firstReply`.
    void Create(const std::string& firstReply);

    // Runs the creation handler and shows the window, as the main loop does next.
    void CreateShown(const std::string& firstReply);

    // Runs one timed refresh with `reply`.
    void Refresh(const std::string& reply);

    TScriptedQuery query_;
    TScriptedSignalFace face_;
    TRecordedHistory history_;
    TMainForm form_{face_, query_.Query(), history_};
};
