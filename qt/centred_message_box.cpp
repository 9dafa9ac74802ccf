// A message box that fits itself into the screen and places itself in the middle of it.
#include "qt/centred_message_box.h"

#include "qt/window_frame.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QScreen>
#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(ShellLog, "varnolite.shell")

// The window manager frames the box only after it is shown, so its frame is not known while the box is laid out.
// This room is kept free around the client area for a title bar and borders on every side, since the client area
// is centred.
constexpr QMargins kFrameReserve{12, 40, 12, 40};

constexpr QChar kEllipsis{0x2026};

// A start of `text` at least as long as what could be seen in `room`, for all but freak texts: no more lines than
// fit its height, and no more characters than fill all those lines with full stops, about the narrowest glyph.
qsizetype MostVisible(const QString& text, const QSize& room, const QFontMetrics& metrics) {
    const qsizetype lines = std::max(1, room.height() / std::max(1, metrics.lineSpacing()));
    const qsizetype perLine = std::max(1, room.width() / std::max(1, metrics.horizontalAdvance(QLatin1Char('.'))));
    qsizetype length = std::min(text.size(), lines * perLine);
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i] == QLatin1Char('\n') && ++breaks == lines) {
            length = i;
            break;
        }
    }
    return length;
}

} // namespace

void TCentredMessageBox::showEvent(QShowEvent* event) {
    const QString whole = text();
    const QSize room = Room();
    // Laying the box out for a text far longer than could ever be seen takes long, so such a text is cut first.
    const qsizetype most = room.isEmpty() ? whole.size() : MostVisible(whole, room, fontMetrics());
    if (most < whole.size()) {
        ShowCut(whole, most);
    }
    QMessageBox::showEvent(event);
    if (!room.isEmpty()) {
        FitInto(room, whole, most);
    }
    if (text() != whole) {
        qCWarning(ShellLog).noquote() << "A message too long for the screen was shown cut; in full:" << whole;
    }
    CentreOnScreen(*this);
}

void TCentredMessageBox::FitInto(const QSize& room, const QString& whole, qsizetype shown) {
    if (FitsInto(room)) {
        return;
    }
    // The longest start that still fits, found by halving: `fits` characters fit and `fails` do not.
    qsizetype fits = 0;
    qsizetype fails = shown;
    while (fails - fits > 1) {
        const qsizetype middle = fits + (fails - fits) / 2;
        ShowCut(whole, middle);
        if (FitsInto(room)) {
            fits = middle;
        } else {
            fails = middle;
        }
    }
    ShowCut(whole, fits);
    FitsInto(room);
}

QSize TCentredMessageBox::Room() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    // Once framed, the box's own frame counts where it is larger than the reserve.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins known(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
    const int side = std::max({kFrameReserve.left(), known.left(), known.right()});
    const int top = std::max({kFrameReserve.top(), known.top(), known.bottom()});
    return screen->availableGeometry().size() - QSize(2 * side, 2 * top);
}

bool TCentredMessageBox::FitsInto(const QSize& room) {
    if (!layout()) {
        return false;
    }
    if (width() > room.width() && layout()->hasHeightForWidth()) {
        setFixedSize(room.width(), layout()->totalHeightForWidth(room.width()));
    }
    layout()->activate();
    if (width() > room.width() || height() > room.height()) {
        return false;
    }
    // The box may also have been given less room than its text takes, which then runs out of sight: a word too
    // long for a line is never broken.
    const auto* label = findChild<const QLabel*>(QStringLiteral("qt_msgbox_label"));
    return !label || (label->minimumSizeHint().width() <= label->width() &&
                      (!label->hasHeightForWidth() || label->heightForWidth(label->width()) <= label->height()));
}

void TCentredMessageBox::ShowCut(const QString& whole, qsizetype length) {
    if (length >= whole.size()) {
        setText(whole);
        return;
    }
    // A character outside the basic plane is kept or cut whole.
    if (length > 0 && whole[length - 1].isHighSurrogate()) {
        --length;
    }
    setText(whole.first(length) + kEllipsis);
}
