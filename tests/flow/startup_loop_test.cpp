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
// or, when the window's first refresh already ended the program, "run ended".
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
        form_ = std::make_unique<TMainForm>(*window_, query_.Query());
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
    std::unique_ptr<TScriptedSignalFace> window_;
    std::unique_ptr<TMainForm> form_;
};

class StartupLoop : public ::testing::Test {
protected:
    ~StartupLoop() override {
        MT4PASS.clear();
        MainForm = nullptr;
        mr = 0;
    }

    TScriptedQuery query;
    TScriptedDialogFace dialogs;
    TScriptedStartupFace program{dialogs, query};
};

TEST_F(StartupLoop, stopping_the_first_dialog_ends_without_signal_window) {
    dialogs.Then({{TDialogStep::TAction::Cancel, {}}});
    RunStartupLoop(program);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(program.Events, std::vector<std::string>{"dialog"});
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_TRUE(query.Passwords.empty());
}

TEST_F(StartupLoop, service_error_ends_after_its_message_without_signal_window) {
    query.Then({"error:suspended"});
    dialogs.Then({PressOk(u"pw")});
    RunStartupLoop(program);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(program.Events, std::vector<std::string>{"dialog"});
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(dialogs.Messages, std::vector<std::u16string>{u"Application will quit now!\n\rError (error:suspended)"});
}

TEST_F(StartupLoop, rejected_empty_and_unanswered_passwords_bring_a_fresh_dialog_until_one_is_accepted) {
    query.Then({"error:6", "", "v1.7v", SignalReply("1")});
    dialogs.Then({PressOk(u"wrong"), PressOk(u""), PressOk(u"later"), PressOk(u"demo")});

    RunStartupLoop(program);

    EXPECT_EQ(program.Events, (std::vector<std::string>{"dialog", "dialog", "dialog", "dialog", "create", "run"}));
    EXPECT_EQ(dialogs.StoredAtOpening, (std::vector<std::u16string>{u"", u"wrong", u"", u"later"}))
        << "the rejected password stays stored";
    EXPECT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(mr, mrOk);
    ASSERT_NE(program.Window(), nullptr);
    EXPECT_EQ(MainForm, program.Form());
    // Three dialog queries (none for the empty field) and the window's first refresh, with the password stored last.
    EXPECT_EQ(query.Passwords, (std::vector<std::string>{"wrong", "later", "demo", "demo"}));
    EXPECT_EQ(program.Window()->Alerts, 1) << "the first refresh ran and showed CALL";
}

TEST_F(StartupLoop, accepted_password_runs_the_signal_window_once_and_then_ends) {
    query.Then({"v1.7v", SignalReply("0")});
    dialogs.Then({PressOk(u"demo"), PressOk(u"never")});
    RunStartupLoop(program);
    EXPECT_EQ(program.Events, (std::vector<std::string>{"dialog", "create", "run"}));
    EXPECT_EQ(dialogs.Shown, 1);
    EXPECT_TRUE(program.Window()->Running(TSignalTimer::Timer1)) << "FormCreate ran before the main loop";
}

TEST_F(StartupLoop, service_error_in_the_first_refresh_ends_before_the_main_loop) {
    query.Then({"v1.7v", "error:expired"});
    dialogs.Then({PressOk(u"demo")});
    RunStartupLoop(program);
    EXPECT_EQ(program.Events, (std::vector<std::string>{"dialog", "create", "run ended"}));
    EXPECT_EQ(mr, mrOk);
    EXPECT_FALSE(program.Window()->Shown(TSignalControl::Window));
    EXPECT_EQ(program.Window()->ErrorBoxes,
              std::vector<std::u16string>{u"Application will quit now!\n\rError (error:expired)"});
}

TEST_F(StartupLoop, main_form_is_empty_at_login_and_set_before_the_first_refresh) {
    std::vector<bool> setAtQuery;
    query.DuringQuery = [&] { setAtQuery.push_back(MainForm != nullptr && MainForm == program.Form()); };
    query.Then({"v1.7v", SignalReply("0")});
    dialogs.Then({PressOk(u"demo")});
    RunStartupLoop(program);
    EXPECT_EQ(setAtQuery, (std::vector<bool>{false, true}));
}

} // namespace
