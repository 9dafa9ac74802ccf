// The error box on screen: title, icon, text, one button, and the caller waiting for it.
#include "flow/messages.h"
#include "qt/message_error_box.h"
#include "tests/qt/modal_script.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Opens the real error box and examines it from inside its own modal loop, since Show returns only
// once the box is answered. A TModalScript step is queued before Show is called; it copies what it
// sees into local variables and clicks the button, and the expectations then run on those copies.
// ShowAndLook packs this sequence for the tests of long and short messages, while TWarningLog
// replaces Qt's message handler to catch the warnings of one logging category. Together they check
// that a message too long for the screen is cut in the box but logged whole.
TEST(ErrorBoxTest, modal_box_titled_error_with_icon_text_and_one_ok_button) {
    const QString message = QString::fromStdU16String(ServiceErrorMessage(u"error:<b>bold</b>"));
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    bool modal = false;
    QPoint centre;
    TModalScript<QMessageBox> script;
    script.Then([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        format = box.textFormat();
        modal = box.isModal();
        centre = box.geometry().center();
        for (QAbstractButton* button : box.buttons()) {
            buttons << button->text();
        }
        QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
    });

    TMessageErrorBox().Show(message);

    EXPECT_EQ(script.Done(), 1) << "Show returns only after the box was answered";
    EXPECT_EQ(title, QStringLiteral("Error"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(text, message);
    EXPECT_EQ(format, Qt::PlainText) << "the service's text is never read as markup";
    EXPECT_TRUE(modal);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

// What the screen showed of one error box.
struct TShownBox {
    // In global screen coordinates, like Frame and Button, so that contains() can compare them
    // directly.
    QRect Area;
    // Includes the window's title bar and borders, which geometry() leaves out.
    QRect Frame;
    QRect Button;
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
};

// Shows `message` in the error box and describes the box as it stood on the screen, then presses its button.
TShownBox ShowAndLook(const QString& message) {
    TShownBox shown;
    TModalScript<QMessageBox> script;
    script.Then([&](QMessageBox& box) {
        shown.Area = box.screen()->availableGeometry();
        shown.Frame = box.frameGeometry();
        shown.Title = box.windowTitle();
        shown.Text = box.text();
        shown.Icon = box.icon();
        for (QAbstractButton* button : box.buttons()) {
            shown.Buttons << button->text();
        }
        QAbstractButton* ok = box.buttons().front();
        // A child widget's position is relative to its parent, so the corner is mapped to the
        // screen before it is compared with Area.
        shown.Button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    TMessageErrorBox().Show(message);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and compiles only in a
    // function returning void.
    EXPECT_EQ(script.Done(), 1);
    return shown;
}

// Collects the warnings that the program's windows write to their log while it lives.
class TWarningLog {
public:
    TWarningLog() {
        // Set before the handler is installed, so that Collect finds a log from its first message
        // on.
        Current = this;
        previous_ = qInstallMessageHandler(&Collect);
    }
    ~TWarningLog() {
        // The reverse of the constructor's order: the handler is put back first, then the pointer
        // it used is cleared.
        qInstallMessageHandler(previous_);
        Current = nullptr;
    }
    TWarningLog(const TWarningLog&) = delete;
    TWarningLog& operator=(const TWarningLog&) = delete;

    QStringList Lines;

private:
    // Static because Qt takes a plain function pointer; the log is reached through Current.
    // Messages of another type or category are dropped, not passed on to the previous handler.
    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && Current && qstrcmp(context.category, "varnolite.shell") == 0) {
            Current->Lines << message;
        }
    }
    // Allows one log at a time: a second one would take over the messages, and its destructor
    // would leave the first without any.
    static inline TWarningLog* Current = nullptr;
    QtMessageHandler previous_ = nullptr;
};

// Numbers the lines from 1 and puts no line break after the last, so 5 gives five lines with four
// breaks.
QString ManyLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("line %1 of the service's report").arg(i);
    }
    return lines.join(QLatin1Char('\n'));
}

TEST(ErrorBoxTest, too_long_a_message_is_cut_so_that_the_box_and_its_button_stay_on_the_screen) {
    // Three ways to be too long: many short lines, text that can wrap between words, and a single
    // run with no space to wrap at. The repeated phrase has 23 characters, so 102400 / 23 gives
    // 4452 repeats, or 102396 characters.
    const struct {
        const char* What;
        QString Reply;
    } cases[] = {
        {"200 lines", ManyLines(200)},
        {"100 KB of words", QStringLiteral("words of a long report ").repeated(100 * 1024 / 23)},
        {"100 KB without a space", QString(100 * 1024, QLatin1Char('x'))},
    };
    for (const auto& c : cases) {
        const QString message = QString::fromStdU16String(ServiceErrorMessage(c.Reply.toStdU16String()));
        // A fresh log for each case, so that a line from an earlier case cannot satisfy the check
        // below.
        TWarningLog log;
        const TShownBox shown = ShowAndLook(message);

        EXPECT_TRUE(shown.Area.contains(shown.Frame)) << c.What << ": box " << shown.Frame.x() << "," << shown.Frame.y()
                                                      << " " << shown.Frame.width() << "x" << shown.Frame.height();
        EXPECT_TRUE(shown.Area.contains(shown.Button)) << c.What;
        EXPECT_LE((shown.Frame.center() - shown.Area.center()).manhattanLength(), 40) << c.What << ": not centred";
        EXPECT_TRUE(shown.Text.endsWith(QChar(0x2026))) << c.What;
        // chopped(1) takes off the ellipsis, a single character; what remains must be an unaltered
        // beginning of the message.
        EXPECT_TRUE(message.startsWith(shown.Text.chopped(1))) << c.What << ": the box shows the message's start";
        EXPECT_GT(shown.Text.size(), 40) << c.What << ": the box shows more than a line";
        EXPECT_EQ(shown.Title, QStringLiteral("Error")) << c.What;
        EXPECT_EQ(shown.Icon, QMessageBox::Critical) << c.What;
        EXPECT_EQ(shown.Buttons, QStringList{QStringLiteral("OK")}) << c.What;
        // endsWith lets a log line carry words of its own ahead of the message, but the message
        // itself must be there uncut.
        EXPECT_TRUE(std::any_of(log.Lines.begin(), log.Lines.end(),
                                [&](const QString& line) { return line.endsWith(message); }))
            << c.What << ": the whole message goes to the log";
    }
}

TEST(ErrorBoxTest, a_message_that_fits_is_shown_whole_and_not_logged) {
    const QString message = QString::fromStdU16String(ServiceErrorMessage(ManyLines(5).toStdU16String()));
    // Installed before the box opens, so that a warning written at any point during Show is
    // caught.
    TWarningLog log;
    const TShownBox shown = ShowAndLook(message);
    EXPECT_EQ(shown.Text, message);
    EXPECT_TRUE(log.Lines.isEmpty()) << log.Lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
