// Drives modal windows from a test.
#include "modal_script.h"

#include <QLineEdit>
#include <QTest>

bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 5000);
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        // Each character travels as the event's text under Key_unknown, so it needs no key code of
        // its own. An empty text sends nothing.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void TypeAndPressEnter(TQtPasswordDialog& dialog, const QString& text) {
    TypeText(dialog.Password, text);
    QTest::keyClick(dialog.Password, Qt::Key_Return);
}
