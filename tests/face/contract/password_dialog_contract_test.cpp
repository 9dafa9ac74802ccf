// The face contract of the password dialog: each gesture of the user ends the modal dialog with its result, and a
// press of OK hands the typed text to the flow and ends with the flow's result.
#include "flow/globals.h"
#include "flow/messages.h"
#include "flow/password_unit.h"
#include "tests/face/contract/face_contract_fixture.h"

#include <string>
#include <vector>

namespace {

// Characters beyond ASCII, one of them outside the code page, so that the text must reach the flow as it was typed.
const std::u16string kTyped = u"p\u00E4ss \u20AC\u0141";
const std::string kTypedInCodePage = "p\xE4ss \x80L";
const std::u16string kStoredBefore = u"earlier";

struct TGestureCase {
    const char* Name;
    TDialogGesture Gesture;
    const char* Reply; // the service's answer to a press of OK; none: nothing asks
    int Result;
    std::u16string Message; // the flow's message over the dialog; empty: none
};

TEST_P(FaceContractTest, each_gesture_ends_the_password_dialog_with_its_result) {
    using enum TDialogGesture;
    const TGestureCase cases[] = {
        {"Enter, accepted", TypeAndEnter, "v1.7v", mrOk, {}},
        {"Enter, rejected", TypeAndEnter, "error:6", mrAbort, InvalidPasswordMessage()},
        {"Enter, service error", TypeAndEnter, "error:maintenance", mrCancel,
         ServiceErrorMessage(u"error:maintenance")},
        {"Escape", Escape, nullptr, mrCancel, {}},
        {"close box", CloseBox, nullptr, mrCancel, {}},
    };
    // One face shows every dialog in turn: each showing must open with an empty field, or the flow would get the
    // text typed before along with the new one.
    TPasswordDialogFace& face = driver_->PasswordDialog();
    for (const TGestureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MT4PASS = kStoredBefore;
        query_.Passwords.clear();
        if (c.Reply) {
            query_.Then({c.Reply});
        }
        const int boxes = c.Message.empty() ? 0 : 1;
        std::u16string shown;
        bool dialogUnderBox = false;
        driver_->OnNextPasswordDialog({c.Gesture, kTyped, {}});
        if (boxes > 0) {
            driver_->OnNextErrorBox({{}, [&](const std::u16string& text) {
                                         shown = text;
                                         dialogUnderBox = driver_->PasswordDialogShown();
                                     }});
        }
        const int stepsBefore = driver_->StepsDone();
        TPasswordDlg flow(face, query_.Query());

        const int result = face.ShowModal(flow);

        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(driver_->StepsDone() - stepsBefore, 1 + boxes) << "the user's gestures ended the dialog";
        const bool pressedOk = c.Gesture == TypeAndEnter;
        EXPECT_EQ(MT4PASS, pressedOk ? kTyped : kStoredBefore) << "OKBtnClick runs with the typed text, on Enter only";
        EXPECT_EQ(query_.Passwords,
                  pressedOk ? std::vector<std::string>{kTypedInCodePage} : std::vector<std::string>{});
        if (boxes > 0) {
            EXPECT_NE(shown.find(c.Message), std::u16string::npos) << "the error box shows the flow's message";
            EXPECT_TRUE(dialogUnderBox) << "the message comes while the dialog is still on the screen";
        }
        EXPECT_FALSE(driver_->PasswordDialogShown());
    }
}

} // namespace
