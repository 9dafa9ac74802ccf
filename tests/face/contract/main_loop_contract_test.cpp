// The face contract of the main loop: it runs until the flow ends the program from a timer's handler, and an end
// leaves nothing behind that would end a later modal loop at once.
#include "flow/mainunit.h"
#include "flow/messages.h"
#include "flow/password_unit.h"
#include "tests/face/contract/face_contract_fixture.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Short, so that the refresh that ends the program comes at once.
constexpr auto kRefreshSoon = 20ms;

// Runs the main loop with a refresh timer whose first tick meets a service error, which ends the program after its
// message; returns once the loop has ended.
void EndInTheMainLoop(TFaceDriver& driver, TScriptedQuery& query, std::u16string* shown = nullptr) {
    query.Then({"error:stop"});
    driver.OnNextErrorBox({{}, [shown](const std::u16string& text) {
                               if (shown != nullptr) {
                                   *shown = text;
                               }
                           }});
    driver.SignalWindow().StartTimer(TSignalTimer::Timer1, kRefreshSoon);
    driver.RunMainLoop();
}

TEST_P(FaceContractTest, main_loop_runs_until_a_refresh_tick_ends_the_program) {
    std::u16string shown;
    EndInTheMainLoop(*driver_, query_, &shown);
    EXPECT_EQ(driver_->Ticks(TSignalTimer::Timer1).size(), 1u) << "the loop delivered the refresh tick";
    EXPECT_NE(shown.find(ServiceErrorMessage(u"error:stop")), std::u16string::npos);
    EXPECT_EQ(query_.Passwords.size(), 1u);
    EXPECT_EQ(driver_->StepsDone(), 1) << "the program ended once its message was dismissed";
}

TEST_P(FaceContractTest, main_loop_ends_when_a_refresh_that_asked_for_a_new_password_ends_the_program) {
    // The refresh finds the password rejected: its message, then a new dialog over the window, whose press of OK
    // meets a service error that the dialog tells; the refresh then ends the program. Three modal loops run inside
    // the timer's handler, and none of them may end the main loop or keep it from ending.
    query_.Then({"error:6", "error:closed"});
    std::vector<std::u16string> shown;
    bool dialogUnderBox = false;
    auto look = [&](const std::u16string& text) {
        shown.push_back(text);
        dialogUnderBox = driver_->PasswordDialogShown();
    };
    driver_->OnNextErrorBox({{}, look});
    driver_->OnNextPasswordDialog({TDialogGesture::TypeAndEnter, u"again", {}});
    driver_->OnNextErrorBox({{}, look});
    driver_->SignalWindow().StartTimer(TSignalTimer::Timer1, kRefreshSoon);

    driver_->RunMainLoop();

    EXPECT_EQ(driver_->Ticks(TSignalTimer::Timer1).size(), 1u);
    EXPECT_EQ(driver_->StepsDone(), 3);
    EXPECT_EQ(query_.Passwords, (std::vector<std::string>{"demo", "again"}));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find(InvalidPasswordMessage()), std::u16string::npos);
    EXPECT_NE(shown[1].find(ServiceErrorMessage(u"error:closed")), std::u16string::npos);
    EXPECT_TRUE(dialogUnderBox) << "the dialog's message comes over the dialog";
}

TEST_P(FaceContractTest, an_end_leaves_no_stop_behind_for_a_later_modal_loop) {
    const struct {
        const char* Name;
        bool InTheMainLoop; // else the program ends before any main loop ran, as in the first refresh
    } cases[] = {{"ended in the main loop", true}, {"ended with no loop running", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        if (c.InTheMainLoop) {
            EndInTheMainLoop(*driver_, query_);
        } else {
            driver_->SignalWindow().Terminate();
        }
        const int stepsBefore = driver_->StepsDone();

        // A stop left behind would end the next modal loop before the user could act in it.
        query_.Then({"v1.7v"});
        driver_->OnNextPasswordDialog({TDialogGesture::TypeAndEnter, u"later", {}});
        TPasswordDialogFace& face = driver_->PasswordDialog();
        TPasswordDlg flow(face, query_.Query());
        EXPECT_EQ(face.ShowModal(flow), mrOk);
        driver_->OnNextErrorBox({});
        driver_->SignalWindow().ShowErrorBox(u"A box after the end.");

        EXPECT_EQ(driver_->StepsDone() - stepsBefore, 2) << "both modal windows waited for the user";
    }
}

} // namespace
