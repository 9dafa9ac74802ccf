// The signal window's context menu: its entries as the user and assistive technology find them, the commands they
// give the flow, the mark the flow sets, and the history opened with the desktop's program.
#include "qt/signal_window_menu.h"
#include "tests/qt/recording_url_handler.h"
#include "tests/qt/signal_window_fixture.h"
#include "tests/util/signal_replies.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the signal window's context menu through real Qt events and actions, then checks the
// flow's state, the alert count and the file handed to the desktop. The fixture plugs a settable
// history into the shared services before a test creates the window, so the menu's history entry
// reaches it. Tests find the menu by object name and its entries by their text, then trigger them
// or send the events that open the menu. Build serves where the window need not be active;
// ShowActive serves the tests that open the menu or count alerts.
class TOpenableHistory final : public TSignalHistory {
public:
    void Append(const TShownSignal& /*shown*/) noexcept override {}
    std::optional<TFilePath> OpenableFile() noexcept override { return File; }

    // Empty unless a test sets it, which stands for a history that cannot be made.
    std::optional<TFilePath> File;
};

// Delivers the event synchronously, with the same point given in the control's own and in global
// coordinates.
void SendContextMenu(QWidget& control, QContextMenuEvent::Reason reason) {
    QContextMenuEvent event(reason, QPoint(2, 2), control.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&control, &event);
}

class SignalWindowMenuTest : public SignalWindowTest {
protected:
    // The services keep a pointer to the fixture's own history, so a test can still set its file
    // after this.
    SignalWindowMenuTest() { services_.History = &history_; }

    QMenu* Menu() const { return form_->findChild<QMenu*>(QStringLiteral("SignalWindowMenu")); }

    // Matches the whole text exactly and gives nullptr when no entry has it, so callers that go on
    // using the action check it first.
    QAction* Entry(const QString& text) const {
        for (QAction* action : Menu()->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }

    TQtSignalWindow& ShowActive(const std::string& firstReply) {
        Create(firstReply).show();
        form_->activateWindow();
        // EXPECT rather than ASSERT, since a fatal assertion can only return from a void function.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_));
        return *form_;
    }

    TOpenableHistory history_;
};

TEST_F(SignalWindowMenuTest, entries_are_the_commands_in_order_named_for_assistive_technology) {
    Build();
    ASSERT_NE(Menu(), nullptr);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(Menu());
    ASSERT_NE(menu, nullptr);
    struct TEntryCase {
        QString Text;
        bool Checkable;
    };
    const std::vector<TEntryCase> expected{{"Open signal history", false}, {"Mute alert", true}};
    // Both counts are fatal checks because the loop below indexes the actions and the accessible
    // children by the expected entries.
    ASSERT_EQ(Menu()->actions().size(), static_cast<qsizetype>(expected.size()));
    ASSERT_EQ(menu->childCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = Menu()->actions()[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->text(), expected[i].Text);
        EXPECT_EQ(action->isCheckable(), expected[i].Checkable) << expected[i].Text.toStdString();
        QAccessibleInterface* item = menu->child(static_cast<int>(i));
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), expected[i].Text);
        EXPECT_EQ(item->state().checkable, expected[i].Checkable) << expected[i].Text.toStdString();
        EXPECT_FALSE(item->state().checked) << expected[i].Text.toStdString();
    }
}

TEST_F(SignalWindowMenuTest, a_right_click_the_menu_key_and_shift_f10_open_the_menu) {
    struct TOpeningCase {
        const char* How;
        std::function<void(TQtSignalWindow&)> Open;
    };
    const std::vector<TOpeningCase> openings{
        // The window system turns a right click into a context menu event for the control under the pointer, and the
        // menu key into one for the focused control (the pair selector takes such events without a menu of its own).
        {"right click on the signal",
         [](TQtSignalWindow& window) { SendContextMenu(*window.Label_Signal, QContextMenuEvent::Mouse); }},
        {"menu key on the focused pair selector",
         [](TQtSignalWindow& window) { SendContextMenu(*window.CB_Pair, QContextMenuEvent::Keyboard); }},
        {"Shift+F10", [](TQtSignalWindow& window) { QTest::keyClick(&window, Qt::Key_F10, Qt::ShiftModifier); }},
    };
    ShowActive(SignalReply("1"));
    for (const TOpeningCase& opening : openings) {
        opening.Open(*form_);
        // Waits up to two seconds, since the menu need not be visible as soon as the event
        // returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, 2000)) << opening.How;
        // Hidden again before the next way is tried; a menu left open would let that one pass
        // without opening anything.
        Menu()->hide();
    }
}

TEST_F(SignalWindowMenuTest, mute_alert_mutes_the_next_change_and_carries_the_mark_the_flow_sets) {
    ShowActive(SignalReply("1"));
    // The first reply has already sounded once, so the counts below start from 1.
    ASSERT_EQ(alert_.Plays, 1);
    QAction* mute = Entry(QStringLiteral("Mute alert"));
    ASSERT_NE(mute, nullptr);

    mute->trigger();
    EXPECT_TRUE(form_->Form().Muted());
    EXPECT_TRUE(mute->isChecked());
    // The signal goes from 1 to 2, a change that would raise the count to 2 were the alert not
    // muted.
    Refresh(SignalReply("2"));
    EXPECT_EQ(alert_.Plays, 1) << "a muted alert sounds nothing";

    mute->trigger();
    EXPECT_FALSE(form_->Form().Muted());
    EXPECT_FALSE(mute->isChecked());
    // Going back from 2 to 1 is a change again, and now it sounds: the count moves from 1 to 2.
    Refresh(SignalReply("1"));
    EXPECT_EQ(alert_.Plays, 2);
}

TEST_F(SignalWindowMenuTest, only_the_flow_sets_the_mark) {
    Build();
    QAction* mute = Entry(QStringLiteral("Mute alert"));
    ASSERT_NE(mute, nullptr);
    form_->SetCommandChecked(TSignalCommand::MuteAlert, true);
    EXPECT_TRUE(mute->isChecked());
    // Child 1 is the second entry, Mute alert; its accessible state has to follow the action's
    // mark.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(Menu())->child(1)->state().checked);
    form_->SetCommandChecked(TSignalCommand::MuteAlert, false);
    EXPECT_FALSE(mute->isChecked());
    // A click that the flow answers by muting: the mark follows the flow, not the toggle of the click.
    mute->trigger();
    EXPECT_EQ(mute->isChecked(), form_->Form().Muted());
}

TEST_F(SignalWindowMenuTest, open_signal_history_hands_the_file_to_the_desktop) {
    // Has to exist before the entry is triggered, so that the opened file URL is recorded here.
    const TRecordingUrlHandler desktop(QStringLiteral("file"));
    // The spaces check that the path survives the way into a URL and back through toLocalFile.
    history_.File = "/home/trader/.local/share/varnolite/signals with space.csv";
    Build();
    Entry(QStringLiteral("Open signal history"))->trigger();
    ASSERT_EQ(desktop.Opened.size(), 1);
    EXPECT_EQ(desktop.Opened[0].toLocalFile(),
              QStringLiteral("/home/trader/.local/share/varnolite/signals with space.csv"));
}

TEST_F(SignalWindowMenuTest, a_history_that_cannot_be_made_opens_nothing) {
    const TRecordingUrlHandler desktop(QStringLiteral("file"));
    // The history's file is left unset, so there is no path to open.
    Build();
    Entry(QStringLiteral("Open signal history"))->trigger();
    EXPECT_TRUE(desktop.Opened.isEmpty());
}

} // namespace
