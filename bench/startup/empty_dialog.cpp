// The least Qt 6 program that shows a dialog of the password dialog's size: what the start-up time of Varnolite is
// compared with.
#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Empty Dialog - Varnolite Bench"));
    dialog.setFixedSize(723, 480);
    return dialog.exec();
}
