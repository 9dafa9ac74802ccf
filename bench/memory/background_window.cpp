// The least Qt 6 window that shows the signal window's background picture: what the memory of the running signal
// window is compared with. It carries the same compiled-in pictures and sound as Varnolite.
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel window;
    window.setWindowTitle(QStringLiteral("Background Window - Varnolite Bench"));
    window.setPixmap(QPixmap(QStringLiteral(":/images/signal_background.png")));
    window.setFixedSize(934, 784);
    window.show();
    return application.exec();
}
