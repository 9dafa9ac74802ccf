// The password dialog's picture and controls built from plain Qt 6 widgets, with nothing else linked: shows how much
// of Varnolite's start-up goes to showing that much at all, and how much to the rest of the program.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Plain Dialog - Varnolite Bench"));
    dialog.setFixedSize(723, 480);

    auto* picture = new QLabel(&dialog);
    picture->setPixmap(QPixmap(QStringLiteral(":/images/dialog_art.jpg")));
    picture->setGeometry(0, 0, 723, 480);
    auto* prompt = new QLabel(QStringLiteral("Enter password:"), &dialog);
    QFont bold = prompt->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    prompt->setFont(bold);
    prompt->move(264, 381);
    auto* password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    password->setGeometry(264, 403, 217, 21);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(326, 435, 75, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setGeometry(406, 435, 75, 25);
    password->setFocus();
    return dialog.exec();
}
