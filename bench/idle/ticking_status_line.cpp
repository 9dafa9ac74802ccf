// The least Qt 6 window that does what the idle signal window must do: its background picture with the status line
// over it, whose dots move once a second, in the signal window's place, font and colour. What the idle signal
// window's CPU is compared with: the toolkit's own cost of one tick. Given a URL, it first makes one GET of it with
// libcurl, as the signal window queries its service, so that its memory is the floor of a window with text that
// speaks HTTP through libcurl.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <curl/curl.h>

namespace {

size_t DiscardBody(char* /*data*/, size_t size, size_t count, void* /*context*/) {
    return size * count;
}

void GetOnce(const char* url) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 10L);
    curl_easy_perform(handle);
    curl_easy_cleanup(handle);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc > 1) {
        GetOnce(argv[1]);
    }
    QLabel window;
    window.setWindowTitle(QStringLiteral("Ticking Status Line - Varnolite Bench"));
    window.setPixmap(QPixmap(QStringLiteral(":/images/signal_background.png")));
    window.setFixedSize(934, 784);

    QLabel status(QStringLiteral("Searching ..."), &window);
    status.setGeometry(408, 560, 145, 33);
    status.setWordWrap(true);
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    status.setFont(font);
    QPalette palette = status.palette();
    palette.setColor(QPalette::WindowText, QColor(0xf5, 0xf5, 0xf5));
    status.setPalette(palette);

    int dots = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        status.setText(QStringLiteral("Searching") + QString(dots, QLatin1Char('.')));
        dots = (dots + 1) % 4;
    });
    tick.start(1000);
    window.show();
    return application.exec();
}
