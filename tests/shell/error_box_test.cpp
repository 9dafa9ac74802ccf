// The error box on screen: title, icon, text, one button, and the caller waiting for it.
#include "flow/messages.h"
#include "modal_script.h"
#include "shell/message_error_box.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ErrorBoxTest, ModalBoxTitledErrorWithIconTextAndOneOkButton) {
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

} // namespace
