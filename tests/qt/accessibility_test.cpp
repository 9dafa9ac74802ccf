// What assistive technology finds in the windows: every control's name and role, the texts it reads, and no hidden
// mark announced.
#include "qt/password_dialog.h"
#include "qt/password_dialog_face.h"
#include "qt/trade_log_view.h"
#include "tests/qt/fakes.h"
#include "tests/qt/modal_script.h"
#include "tests/qt/signal_window_fixture.h"
#include "tests/util/signal_replies.h"

#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <vector>

namespace {

// What one control must tell assistive technology.
struct TAccessibleCase {
    // The widget's object name, by which AccessibleOf finds it below the window.
    const char* Control;
    QString Name;
    QAccessible::Role Role;
};

// Null both when no such child exists and when it has no interface, so a renamed control shows up
// in the table check as one without an interface. Qt owns the interface; callers must not delete
// it.
QAccessibleInterface* AccessibleOf(QWidget& window, const char* control) {
    auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control));
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// Checks every row of `table` against `window`; one failure names every control that differs.
testing::AssertionResult NamesAndRoles(QWidget& window, const std::vector<TAccessibleCase>& table) {
    bool failed = false;
    std::string report;
    // Goes on after a difference, so that one run shows all the controls that need attention.
    for (const TAccessibleCase& row : table) {
        QAccessibleInterface* accessible = AccessibleOf(window, row.Control);
        if (!accessible) {
            report += std::string(row.Control) + ": no accessible interface\n";
            failed = true;
            // Without an interface there is no name or role to ask for.
            continue;
        }
        const QString name = accessible->text(QAccessible::Name);
        if (name != row.Name || accessible->role() != row.Role) {
            // Roles are printed as the numbers of Qt's enumeration, not as names.
            report += std::string(row.Control) + ": expected \"" + row.Name.toStdString() + "\", role " +
                      std::to_string(row.Role) + "; got \"" + name.toStdString() + "\", role " +
                      std::to_string(accessible->role()) + "\n";
            failed = true;
        }
    }
    return failed ? testing::AssertionFailure() << report : testing::AssertionSuccess();
}

// The text assistive technology reads from the control through its text interface.
QString ReadText(QWidget& window, const char* control) {
    QAccessibleInterface* accessible = AccessibleOf(window, control);
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    // The substitute text keeps a control without a text interface from passing for one whose text
    // is empty.
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SignalWindowAccessibilityTest : public SignalWindowTest {};

TEST_F(SignalWindowAccessibilityTest, every_control_has_its_name_and_role_after_a_record) {
    // The first four values are the criteria, the fifth is the signal and the last holds the log's
    // records, divided by "|".
    Create(SignalReply("1", "0", "1", "0", "1", "12:00 CALL WIN|12:15 PUT LOSS")).show();

    using enum QAccessible::Role;
    // The window is asked directly, because findChild searches only below it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_);
    EXPECT_EQ(window->role(), Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Varnolite"));
    // Both marks of each criterion are listed although one of the two is hidden: name and role
    // must be right whether or not a mark is shown.
    EXPECT_TRUE(NamesAndRoles(*form_, {
                                          {"Image1", "Criteria and signal", Graphic},
                                          {"Image2", "Chart", Graphic},
                                          {"Image_Criteria1_false", "Criterion 1 not met", Graphic},
                                          {"Image_Criteria2_false", "Criterion 2 not met", Graphic},
                                          {"Image_Criteria3_false", "Criterion 3 not met", Graphic},
                                          {"Image_Criteria4_false", "Criterion 4 not met", Graphic},
                                          {"Image_Criteria1_true", "Criterion 1 met", Graphic},
                                          {"Image_Criteria2_true", "Criterion 2 met", Graphic},
                                          {"Image_Criteria3_true", "Criterion 3 met", Graphic},
                                          {"Image_Criteria4_true", "Criterion 4 met", Graphic},
                                          {"Label_Signal", "Signal", StaticText},
                                          {"Text1", "Status", StaticText},
                                          {"Memo_trade_log", "Trade log", EditableText},
                                          {"CB_Pair", "Currency pair", ComboBox},
                                          {"Panel1", "Notice", Grouping},
                                          {"Label1", "Notice message", StaticText},
                                      }));
}

TEST_F(SignalWindowAccessibilityTest, shown_texts_are_read_besides_the_names) {
    // A fifth value of "2" is what makes the signal read PUT, as expected below.
    Create(SignalReply("1", "1", "1", "1", "2", "12:00 CALL WIN|12:15 PUT LOSS")).show();
    // Runs the timer's handler by hand, so the status text takes a step without the test waiting
    // for the timer.
    form_->Form().Timer2Timer();

    // The name stays "Signal" whatever is shown, so the changing word has to be read from the
    // description.
    EXPECT_EQ(AccessibleOf(*form_, "Label_Signal")->text(QAccessible::Description), form_->Label_Signal->text());
    // Fixes the word itself: the comparison above would also hold if label and description were
    // both empty.
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("PUT"));
    EXPECT_EQ(AccessibleOf(*form_, "Text1")->text(QAccessible::Description), form_->Text1->text())
        << "the status line's description follows its animation";
    // A combo box gives its current choice as its value, separate from its name "Currency pair".
    EXPECT_EQ(AccessibleOf(*form_, "CB_Pair")->text(QAccessible::Value), QStringLiteral("Eur/Usd"));
}

TEST_F(SignalWindowAccessibilityTest, trade_log_exposes_its_lines_as_one_read_only_text) {
    Create(SignalReply("1", "1", "1", "1", "1", "12:00 CALL WIN|12:15 PUT LOSS")).show();
    // Two records in the reply make two lines. If that fails the test stops, as the comparisons
    // after it would say little.
    ASSERT_EQ(form_->Memo_trade_log->Lines().size(), 2);
    EXPECT_EQ(ReadText(*form_, "Memo_trade_log"), form_->Memo_trade_log->Text());

    // The new reply has a single record, and the text expected next is that record alone: a
    // refresh replaces the old lines instead of adding to them.
    Refresh(SignalReply("1", "1", "1", "1", "1", "13:00 PUT WIN"));
    EXPECT_EQ(ReadText(*form_, "Memo_trade_log"), QStringLiteral("13:00 PUT WIN")) << "the text follows every refresh";
    QAccessibleInterface* log = AccessibleOf(*form_, "Memo_trade_log");
    EXPECT_TRUE(log->state().readOnly);
    EXPECT_TRUE(log->state().multiLine);
    // Offsets count from 0, so 4 is the last digit of "13:00" and the text read starts with that
    // 0.
    EXPECT_EQ(log->textInterface()->text(4, -1), QStringLiteral("0 PUT WIN")) << "-1 reads to the end";
    // The text is 13 characters long, so both offsets lie behind its end. Qt treats a null string
    // and an empty one as equal, so either passes.
    EXPECT_EQ(log->textInterface()->text(40, 50), QString()) << "offsets past the end read nothing";
}

TEST_F(SignalWindowAccessibilityTest, hidden_marks_are_invisible_to_assistive_technology) {
    // Criteria 1 and 3 are met, 2 and 4 are not, so both outcomes occur and in each pair one mark
    // is shown and the other hidden.
    Create(SignalReply("1", "0", "1", "0", "1", "")).show();
    const std::vector<std::pair<const char*, bool>> shown{
        {"Image_Criteria1_true", true},  {"Image_Criteria1_false", false}, {"Image_Criteria2_true", false},
        {"Image_Criteria2_false", true}, {"Image_Criteria3_true", true},   {"Image_Criteria3_false", false},
        {"Image_Criteria4_true", false}, {"Image_Criteria4_false", true},
    };
    for (const auto& [mark, visible] : shown) {
        // The state is the opposite of the table's flag, which says whether the mark is shown.
        EXPECT_EQ(AccessibleOf(*form_, mark)->state().invisible, !visible) << mark;
    }
    EXPECT_TRUE(AccessibleOf(*form_, "Panel1")->state().invisible) << "the notice is hidden until a pair is chosen";
}

TEST(PasswordDialogAccessibility, every_control_has_its_name_and_role_and_the_box_is_named_by_its_label) {
    TScriptedQuery query;
    TRecordingErrorBox box;
    // Starts as a failure, so that a script step that never runs fails the test with this message.
    // The two flags below start as false for the same reason.
    testing::AssertionResult table = testing::AssertionFailure() << "the dialog never opened";
    bool labelsTheBox = false;
    bool passwordState = false;
    TModalScript<TQtPasswordDialog> script;
    // The step runs while the dialog is open. It only stores what it finds, and the expectations
    // follow once the prompt has returned.
    script.Then([&](TQtPasswordDialog& dialog) {
        using enum QAccessible::Role;
        // The password box has the label's text as its name, so these two rows change together.
        table = NamesAndRoles(dialog, {
                                          {"Image1", "Varnolite", Graphic},
                                          {"Label1", "Enter password:", StaticText},
                                          {"Password", "Enter password:", EditableText},
                                          {"OKBtn", "OK", Button},
                                          {"CancelBtn", "Cancel", Button},
                                      });
        QAccessibleInterface* password = AccessibleOf(dialog, "Password");
        passwordState = password->state().passwordEdit;
        // A control can have several relations, so one label that is the dialog's own is enough.
        for (const auto& [label, relation] : password->relations(QAccessible::Label)) {
            labelsTheBox = labelsTheBox || label->object() == dialog.Label1;
        }
        // Closes the dialog; without this the modal prompt below would keep waiting for an answer.
        dialog.reject();
    });

    // The script has to be ready before this call, which opens the dialog and returns only after
    // it is closed.
    PasswordDialogPrompt(query.Query(), box)();

    EXPECT_TRUE(table);
    EXPECT_TRUE(passwordState) << "a screen reader must not read the typed password";
    EXPECT_TRUE(labelsTheBox) << "the label is tied to the box it names";
}

} // namespace
