// The start-up loop: dialogs until one accepts or stops, then the signal window exactly once.
#include "flow/globals.h"
#include "flow/mainunit.h"
#include "flow/password_unit.h"
#include "flow/startup_face.h"
#include "flow/startup_loop.h"
#include "tests/flow/scripted_dialog_face.h"
#include "tests/flow/scripted_signal_face.h"
#include "tests/util/scripted_query.h"
#include "tests/util/signal_replies.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A program around the start-up loop without a toolkit: the dialogs are the password dialog's flow on a scripted
// dialog face, the signal window the window's flow on a scripted face. Events lists "dialog", "create", and "run"
// or, should the main loop be asked for after the window's first refresh ended the program, "run ended".
class TScriptedStartupFace : public TStartupFace {
public:
    TScriptedStartupFace(TScriptedDialogFace& dialogs, TScriptedQuery& query) : dialogs_(dialogs), query_(query) {}

    TPasswordOutcome AskPassword() override {
        Events.emplace_back("dialog");
        return TPasswordDlg::ExecuteModal(dialogs_, query_.Query());
    }

    TMainForm& CreateSignalWindow() override {
        Events.emplace_back("create");
        window_ = std::make_unique<TScriptedSignalFace>();
        form_ = std::make_unique<TMainForm>(*window_, query_.Query(), history_);
        return *form_;
    }

    void RunSignalWindow() override { Events.emplace_back(window_->Terminated ? "run ended" : "run"); }

    // The signal window; null before it is created.
    TScriptedSignalFace* Window() const { return window_.get(); }
    // Its flow; null before it is created.
    TMainForm* Form() const { return form_.get(); }

    std::vector<std::string> Events;

private:
    TScriptedDialogFace& dialogs_;
    TScriptedQuery& query_;
    TNoSignalHistory history_;
    std::unique_ptr<TScriptedSignalFace> window_;
    std::unique_ptr<TMainForm> form_;
};

class StartupLoopTest : public ::testing::Test {
protected:
    ~StartupLoopTest() override {
        MT4PASS.clear();
        MainForm = nullptr;
        mr = 0;
    }

    TScriptedQuery query_;
    TScriptedDialogFace dialogs_;
    TScriptedStartupFace program_{dialogs_, query_};
};

TEST_F(StartupLoopTest, stopping_the_first_dialog_ends_without_signal_window) {
    dialogs_.Then({{TDialogStep::TAction::Cancel, {}}});
    RunStartupLoop(program_);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(program_.Events, std::vector<std::string>{"dialog"});
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_TRUE(query_.Passwords.empty());
}

TEST_F(StartupLoopTest, service_error_ends_after_its_message_without_signal_window) {
    query_.Then({"error:suspended"});
    dialogs_.Then({PressOk(u"pw")});
    RunStartupLoop(program_);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(program_.Events, std::vector<std::string>{"dialog"});
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(dialogs_.Messages, std::vector<std::u16string>{u"Application will quit now!\n\rError (error:suspended)"});
}

TEST_F(StartupLoopTest, rejected_empty_and_unanswered_passwords_bring_a_fresh_dialog_until_one_is_accepted) {
    query_.Then({"error:6", "", "v1.7v", SignalReply("1")});
    dialogs_.Then({PressOk(u"wrong"), PressOk(u""), PressOk(u"later"), PressOk(u"demo")});

    RunStartupLoop(program_);

    EXPECT_EQ(program_.Events, (std::vector<std::string>{"dialog", "dialog", "dialog", "dialog", "create", "run"}));
    EXPECT_EQ(dialogs_.StoredAtOpening, (std::vector<std::u16string>{u"", u"wrong", u"", u"later"}))
        << "the rejected password stays stored";
    EXPECT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(mr, mrOk);
    ASSERT_NE(program_.Window(), nullptr);
    EXPECT_EQ(MainForm, program_.Form());
    // Three dialog queries (none for the empty field) and the window's first refresh, with the password stored last.
    EXPECT_EQ(query_.Passwords, (std::vector<std::string>{"wrong", "later", "demo", "demo"}));
    EXPECT_EQ(program_.Window()->Alerts, 1) << "the first refresh ran and showed CALL";
}

TEST_F(StartupLoopTest, accepted_password_runs_the_signal_window_once_and_then_ends) {
    query_.Then({"v1.7v", SignalReply("0")});
    dialogs_.Then({PressOk(u"demo"), PressOk(u"never")});
    RunStartupLoop(program_);
    EXPECT_EQ(program_.Events, (std::vector<std::string>{"dialog", "create", "run"}));
    EXPECT_EQ(dialogs_.Shown, 1);
    EXPECT_TRUE(program_.Window()->Running(TSignalTimer::Timer1)) << "FormCreate ran before the main loop";
}

TEST_F(StartupLoopTest, service_error_in_the_first_refresh_ends_before_the_main_loop) {
    query_.Then({"v1.7v", "error:expired"});
    dialogs_.Then({PressOk(u"demo")});
    RunStartupLoop(program_);
    EXPECT_EQ(program_.Events, (std::vector<std::string>{"dialog", "create"}));
    EXPECT_EQ(mr, mrOk);
    EXPECT_FALSE(program_.Window()->Shown(TSignalControl::Window));
    EXPECT_EQ(program_.Window()->ErrorBoxes,
              std::vector<std::u16string>{u"Application will quit now!\n\rError (error:expired)"});
}

TEST_F(StartupLoopTest, main_form_is_empty_at_login_and_set_before_the_first_refresh) {
    std::vector<bool> setAtQuery;
    query_.DuringQuery = [&] { setAtQuery.push_back(MainForm != nullptr && MainForm == program_.Form()); };
    query_.Then({"v1.7v", SignalReply("0")});
    dialogs_.Then({PressOk(u"demo")});
    RunStartupLoop(program_);
    EXPECT_EQ(setAtQuery, (std::vector<bool>{false, true}));
}

} // namespace
