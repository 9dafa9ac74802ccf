// The least Qt 6 program that shows a dialog of the password dialog's size with one line of text on it: the password
// dialog's label, auto-sized, in its font. Against the empty dialog it tells what the first text costs (Qt's font
// system, the font file, the shaping), which any dialog that shows a word pays.
#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Text Dialog - Varnolite Bench"));
    dialog.setFixedSize(723, 480);
    QLabel label(QStringLiteral("Enter password:"), &dialog);
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Open Sans")});
    font.setPixelSize(13);
    font.setBold(true);
    label.setFont(font);
    label.move(264, 381);
    label.adjustSize();
    return dialog.exec();
}
