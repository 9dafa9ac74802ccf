// The desktop's notices as the notification service on a session bus of the test's own receives them.
#include "qt/desktop_notifier.h"
#include "tests/qt/notification_service.h"
#include "tests/qt/private_session_bus.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs a notifier against a session bus private to the test, with TNotificationService playing the
// desktop on a connection of its own. SetUp stops a test whose bus did not start, and the notifier
// is built when a test first asks for it, from a function that opens its client connection. A test
// calls Show, lets events flow with qWaitFor until the service has the notice, and then reads
// Notices. The last test does without the fixture and gives the notifier a bus address that cannot
// be reached.
class DesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus_.Started()) << bus_.Error().toStdString(); }

    TDesktopNotifier& Notifier() {
        if (!notifier_) {
            notifier_ = std::make_unique<TDesktopNotifier>([this] { return bus_.Connect(QStringLiteral("client")); });
        }
        return *notifier_;
    }

    TPrivateSessionBus bus_;
    // Declared after bus_ and so destroyed before it, while the bus still exists.
    std::unique_ptr<TDesktopNotifier> notifier_;
};

TEST_F(DesktopNotifierTest, a_notice_names_the_program_and_the_next_one_replaces_it) {
    TNotificationService service(bus_.Connect(QStringLiteral("service")));
    ASSERT_TRUE(service.Registered());

    Notifier().Show(QStringLiteral("PUT on Gbp/Usd"), QStringLiteral("Criterion 1: met\nCriterion 2: not met"));
    // The id comes from the service's answer, here 1. The second notice can name it as the one to
    // replace only once it has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Notifier().ShownId() != 0; }, 5000));
    Notifier().Show(QStringLiteral("CALL on Gbp/Usd"), QStringLiteral("Criterion 1: not met"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Notices.size() == 2; }, 5000));

    // References into Notices hold because both notices are in by now; a further push_back could
    // move the elements.
    const TReceivedNotice& first = service.Notices[0];
    EXPECT_EQ(first.AppName, QStringLiteral("Varnolite"));
    EXPECT_EQ(first.AppIcon, QStringLiteral("net.varnolite.Varnolite"));
    EXPECT_EQ(first.Summary, QStringLiteral("PUT on Gbp/Usd"));
    EXPECT_EQ(first.Body, QStringLiteral("Criterion 1: met\nCriterion 2: not met"));
    EXPECT_EQ(first.ReplacesId, 0U) << "the first notice is a new one";
    EXPECT_TRUE(first.Actions.isEmpty());
    EXPECT_EQ(first.Hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("net.varnolite.Varnolite"));
    EXPECT_EQ(first.ExpireTimeout, -1) << "the desktop's own time-out";

    const TReceivedNotice& second = service.Notices[1];
    EXPECT_EQ(second.Summary, QStringLiteral("CALL on Gbp/Usd"));
    EXPECT_EQ(second.ReplacesId, first.Id);
}

TEST_F(DesktopNotifierTest, without_a_notification_service_nothing_waits_and_the_next_notice_is_a_new_one) {
    QElapsedTimer clock;
    clock.start();
    Notifier().Show(QStringLiteral("PUT on Gbp/Usd"), QStringLiteral("Criterion 1: met"));
    EXPECT_LT(clock.elapsed(), 1000) << "the call must not wait for an answer";

    TNotificationService service(bus_.Connect(QStringLiteral("service")));
    ASSERT_TRUE(service.Registered());
    Notifier().Show(QStringLiteral("CALL on Gbp/Usd"), QStringLiteral("Criterion 1: met"));
    // One notice, not two: the one shown before the service took its name must not turn up later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Notices.size() == 1; }, 5000));
    EXPECT_EQ(service.Notices[0].ReplacesId, 0U);
}

TEST(DesktopNotifierWithoutBusTest, no_session_bus_shows_nothing_and_fails_quietly) {
    TDesktopNotifier notifier(
        [] { return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "nowhere"); });
    notifier.Show(QStringLiteral("PUT on Gbp/Usd"), QStringLiteral("Criterion 1: met"));
    QCoreApplication::processEvents();
    EXPECT_EQ(notifier.ShownId(), 0U);
    // Qt keeps a named connection until it is disconnected by that name.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

} // namespace
