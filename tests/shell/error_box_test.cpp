// The error box on screen: title, icon, text, one button, and the caller waiting for it.
#include "shell/error_box.h"
#include "shell/message_error_box.h"
#include "tests/shell/modal_script.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ErrorBoxTest, modal_box_titled_error_with_icon_text_and_one_ok_button) {
    // The message carries markup so that the plain-text format checked below matters.
    const QString message = ServiceErrorMessage(u"error:<b>bold</b>");
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    bool modal = false;
    QPoint centre;
    TModalScript<QMessageBox> script;
    // The step runs inside the modal loop of Show. It copies what it sees into locals, as the box
    // need not outlive the call.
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
        // The click ends the modal loop. Without it Show would not return and the checks below
        // would never run.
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
    // Centres of rectangles are rounded to whole pixels, so a small offset is allowed.
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

TEST(ErrorBoxTest, messages_character_for_character) {
    EXPECT_EQ(InvalidPasswordMessage(), QStringLiteral("Invalid password! Please enter correct password!"));
    // The line break is a line feed followed by a carriage return, the reverse of the usual CRLF,
    // and the test holds the message to that order.
    EXPECT_EQ(ServiceErrorMessage(u"error:9"),
              QStringLiteral("Application will quit now!") + QChar(10) + QChar(13) + QStringLiteral("Error (error:9)"));
}

} // namespace
