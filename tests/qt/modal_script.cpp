// Drives modal windows from a test.
#include "tests/qt/modal_script.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 5000);
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void TypeAndPressEnter(TQtPasswordDialog& dialog, const QString& text) {
    TypeText(dialog.Password, text);
    QTest::keyClick(dialog.Password, Qt::Key_Return);
}

int CloseModalWindows() {
    int closed = 0;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        // reject() ends a dialog's modal loop even when the dialog would refuse to be closed (a message box
        // without an escape button does); any other modal window is hidden, which ends its loop as well.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->hide();
        }
        ++closed;
        if (QApplication::activeModalWidget() == modal) {
            break;
        }
    }
    return closed;
}
