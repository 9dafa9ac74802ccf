// The password dialog's flow: what each press of OK leads to, and how a showing ends.
#include "flow/globals.h"
#include "flow/messages.h"
#include "flow/password_unit.h"
#include "tests/flow/scripted_dialog_face.h"
#include "tests/util/case_name.h"
#include "tests/util/scripted_query.h"

#include <gtest/gtest.h>

namespace {

// Plays showings of the password dialog against a scripted face and a scripted query, and checks
// the outcome, the messages and the passwords sent. A test first queues the replies on query_,
// then Run queues one step on face_ and shows the dialog through ExecuteModal, which uses both.
// What the user typed is read back from the global MT4PASS, and what reached the service from
// query_.Passwords.
const std::u16string kServiceErrorOpening = u"Application will quit now!\n\rError (";

class PasswordDialogFlowTest : public ::testing::Test {
protected:
    // MT4PASS is global and outlives the fixture, so it is cleared here to keep one test's
    // password out of the next.
    ~PasswordDialogFlowTest() override { MT4PASS.clear(); }

    // Shows one dialog that plays `step`, and returns how it ended.
    TPasswordOutcome Run(const TDialogStep& step) {
        face_.Then({step});
        return TPasswordDlg::ExecuteModal(face_, query_.Query());
    }

    TScriptedQuery query_;
    TScriptedDialogFace face_;
};

struct TOkCase {
    const char* Name;
    std::string Reply;
    int Result;
    std::u16string Message; // empty: no message
    bool MetServiceError;
};

// The base fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PasswordDialogOkTest : public PasswordDialogFlowTest, public ::testing::WithParamInterface<TOkCase> {};

TEST_P(PasswordDialogOkTest, reply_decides_result_and_message) {
    const TOkCase& c = GetParam();
    // The reply has to be queued before Run, because the query is made while the dialog is still
    // in its modal loop.
    query_.Then({c.Reply});

    const TPasswordOutcome outcome = Run(PressOk(u"secret"));

    EXPECT_EQ(outcome.Result, c.Result);
    EXPECT_EQ(outcome.MetServiceError, c.MetServiceError);
    // The password is stored whatever the reply says, in the rejected cases too.
    EXPECT_EQ(MT4PASS, u"secret");
    EXPECT_EQ(query_.Passwords, std::vector<std::string>{"secret"});
    EXPECT_TRUE(query_.AlwaysKeepAlive);
    if (c.Message.empty()) {
        EXPECT_TRUE(face_.Messages.empty());
    } else {
        EXPECT_EQ(face_.Messages, std::vector<std::u16string>{c.Message});
        EXPECT_EQ(face_.OverTheDialog, std::vector<bool>{true}) << "the message comes while the dialog is still shown";
    }
}

// A reply that starts with "v1.7v" is accepted, and exactly "error:6" is a rejection. Other texts
// after "error:" count as a service error, so one trailing space turns a rejection into mrCancel
// with MetServiceError set. The remaining replies give mrAbort without a message; upper and lower
// case matter.
INSTANTIATE_TEST_SUITE_P(Replies, PasswordDialogOkTest,
                         ::testing::Values(TOkCase{"Accepted", "v1.7v;anything", mrOk, {}, false},
                                           TOkCase{"AcceptedTagOnly", "v1.7v", mrOk, {}, false},
                                           TOkCase{"Rejected", "error:6", mrAbort,
                                                   u"Invalid password! Please enter correct password!", false},
                                           TOkCase{"ServiceError", "error:maintenance", mrCancel,
                                                   u"Application will quit now!\n\rError (error:maintenance)", true},
                                           TOkCase{"RejectionWithTrailingSpaceIsServiceError", "error:6 ", mrCancel,
                                                   u"Application will quit now!\n\rError (error:6 )", true},
                                           TOkCase{"EmptyReply", "", mrAbort, {}, false},
                                           TOkCase{"CapitalErrorIsNoAnswer", "Error:6", mrAbort, {}, false},
                                           TOkCase{"MissingColonIsNoAnswer", "error6", mrAbort, {}, false},
                                           TOkCase{"CapitalTagIsNoAnswer", "V1.7V;x", mrAbort, {}, false}),
                         CaseName<TOkCase>);

TEST_F(PasswordDialogFlowTest, service_error_message_holds_the_whole_reply_as_code_page_text) {
    query_.Then({"error:d\xE9j\xE0 \x80"});
    Run(PressOk(u"x"));
    // The reply's bytes are read as Windows-1252: 0xE9 and 0xE0 become é and à, and 0x80 becomes
    // the euro sign, which Latin-1 would not give. The closing bracket ends the message after the
    // whole reply.
    EXPECT_EQ(face_.Messages, std::vector<std::u16string>{kServiceErrorOpening + u"error:d\u00E9j\u00E0 \u20AC)"});
}

TEST_F(PasswordDialogFlowTest, empty_field_asks_again_without_query_or_message) {
    // Set beforehand so that the last check can tell a stored empty field from one that was never
    // stored.
    MT4PASS = u"earlier";
    const TPasswordOutcome outcome = Run(PressOk(u""));
    EXPECT_EQ(outcome.Result, mrAbort);
    EXPECT_TRUE(query_.Passwords.empty());
    EXPECT_TRUE(face_.Messages.empty());
    EXPECT_TRUE(MT4PASS.empty()) << "every press of OK stores the field, the empty one too";
}

TEST_F(PasswordDialogFlowTest, password_travels_in_the_windows_code_page) {
    Run(PressOk(u"p\u00E4ss \u20AC\u0141"));
    // ä and € have bytes of their own in Windows-1252 (€ is 0x80, unlike Latin-1); Ł falls back to L.
    EXPECT_EQ(query_.Passwords, std::vector<std::string>{"p\xE4ss \x80L"});
}

TEST_F(PasswordDialogFlowTest, long_password_is_not_cut) {
    // 40000 units lie beyond 32767, the largest signed 16-bit number, so a length kept in such a
    // type would show up here.
    const std::u16string longPassword(40000, u'k');
    Run(PressOk(longPassword));
    EXPECT_EQ(MT4PASS.size(), longPassword.size());
    // Stops the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(query_.Passwords.size(), 1u);
    EXPECT_EQ(query_.Passwords[0].size(), longPassword.size());
}

TEST_F(PasswordDialogFlowTest, cancel_stops_without_query_and_keeps_the_stored_password) {
    // The earlier value shows that Cancel, unlike OK with an empty field, leaves MT4PASS alone.
    MT4PASS = u"earlier";
    const TPasswordOutcome outcome = Run({TDialogStep::TAction::Cancel, {}});
    EXPECT_EQ(outcome.Result, mrCancel);
    EXPECT_FALSE(outcome.MetServiceError);
    EXPECT_TRUE(query_.Passwords.empty());
    EXPECT_EQ(MT4PASS, u"earlier");
}

TEST_F(PasswordDialogFlowTest, dialog_whose_modal_loop_cannot_run_counts_as_a_stop) {
    const TPasswordOutcome outcome = Run({TDialogStep::TAction::NoModalLoop, {}});
    EXPECT_EQ(outcome.Result, mrCancel);
    EXPECT_FALSE(outcome.MetServiceError);
}

TEST_F(PasswordDialogFlowTest, every_showing_starts_with_a_fresh_result) {
    // The two replies are used in order, one for each showing. The first sets MetServiceError, and
    // the second must not inherit it.
    query_.Then({"error:down", "v1.7v"});
    EXPECT_TRUE(Run(PressOk(u"a")).MetServiceError);
    const TPasswordOutcome second = Run(PressOk(u"b"));
    EXPECT_EQ(second.Result, mrOk);
    EXPECT_FALSE(second.MetServiceError);
}

TEST(ErrorMessages, texts_character_for_character) {
    EXPECT_EQ(InvalidPasswordMessage(), u"Invalid password! Please enter correct password!");
    // The line feed (10) comes before the carriage return (13); writing them as numbers pins that
    // unusual order.
    EXPECT_EQ(ServiceErrorMessage(u"error:9"),
              std::u16string(u"Application will quit now!") + char16_t{10} + char16_t{13} + u"Error (error:9)");
}

} // namespace
