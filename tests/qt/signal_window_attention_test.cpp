// Where the signal window stands for the user, and the notice its changed signal sends the desktop when the user
// works in another window.
#include "qt/desktop_notifier.h"
#include "tests/qt/notification_service.h"
#include "tests/qt/private_session_bus.h"
#include "tests/qt/signal_window_fixture.h"
#include "tests/util/signal_replies.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class SignalWindowAttentionTest : public SignalWindowTest {
protected:
    // Shows the window and makes another window of the program the active one.
    void PutBehindAnother() {
        // Activation arrives through the event loop, so the helper waits until other_ is the
        // active window; Standing() read sooner might still find the signal window in front.
        form_->show();
        other_.show();
        other_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other_));
    }

    void BringToFront() {
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    }

    // It has no parent, which makes it a top-level window that can take the activation from the
    // signal window.
    QWidget other_;
};

TEST_F(SignalWindowAttentionTest, standing_follows_the_window) {
    Create(SignalReply("1"));
    EXPECT_EQ(form_->Standing(), TWindowStanding::NotShown) << "not yet shown";
    BringToFront();
    EXPECT_EQ(form_->Standing(), TWindowStanding::InFront);
    PutBehindAnother();
    EXPECT_EQ(form_->Standing(), TWindowStanding::Behind) << "behind another window";
    // In front again first, so that the Behind read next comes from minimising and is not left
    // over from the other window.
    BringToFront();
    form_->showMinimized();
    EXPECT_EQ(form_->Standing(), TWindowStanding::Behind) << "minimised";
    form_->hide();
    EXPECT_EQ(form_->Standing(), TWindowStanding::NotShown) << "hidden";
}

TEST_F(SignalWindowAttentionTest, a_change_behind_another_window_reaches_the_desktop_and_none_in_front) {
    TPrivateSessionBus bus;
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    TNotificationService service(bus.Connect(QStringLiteral("service")));
    ASSERT_TRUE(service.Registered());
    // The notifier connects under a name different from the service's, so the two are separate
    // clients and the notice really crosses the bus.
    TDesktopNotifier notifier([&bus] { return bus.Connect(QStringLiteral("window")); });
    // Set before Create, which builds the window from services_.
    services_.Notifier = &notifier;

    Create(SignalReply("1", "0", "1", "0", "1", "12:00 CALL WIN"));
    BringToFront();
    // The fifth value goes from 1 to 2, a changed signal, but the window is in front and so no
    // notice may come of it.
    Refresh(SignalReply("1", "0", "1", "0", "2", "12:00 CALL WIN"));
    PutBehindAnother();
    Refresh(SignalReply("1", "0", "1", "0", "2", "12:00 CALL WIN")); // unchanged
    // Back from 2 to 1, now behind the other window: this is the CALL of the summary, and the
    // values 1, 1, 0, 0 are the four criteria lines of the body.
    Refresh(SignalReply("1", "1", "0", "0", "1", "12:00 CALL WIN"));
    // The id comes back over the bus, so events must run until it is there, for at most five
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.ShownId() != 0; }, 5000));

    ASSERT_EQ(service.Notices.size(), 1U) << "only the change behind another window is noticed";
    EXPECT_EQ(service.Notices[0].Summary, QStringLiteral("CALL on Eur/Usd"));
    EXPECT_EQ(service.Notices[0].Body,
              QStringLiteral("Criterion 1: met\nCriterion 2: met\nCriterion 3: not met\nCriterion 4: not met"));
}

} // namespace
