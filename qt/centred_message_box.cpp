// A message box that fits itself into the screen and places itself in the middle of it.
#include "qt/centred_message_box.h"

#include "flow/message_fit.h"
#include "flow/text_cut.h"
#include "qt/window_frame.h"
#include "service/log_file.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QScreen>
#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(ShellLog, kShellLogCategory)

// The window manager frames the box only after it is shown, so its frame is not known while the box is laid out.
// This room is kept free around the client area for a title bar and borders on every side, since the client area
// is centred.
constexpr QMargins kFrameReserve{12, 40, 12, 40};

} // namespace

void TCentredMessageBox::showEvent(QShowEvent* event) {
    const QString given = text();
    const std::u16string whole = given.toStdU16String();
    const QSize room = Room();
    const QFontMetrics metrics = fontMetrics();
    // Laying the box out for a text far longer than could ever be seen takes long, so such a text is cut first.
    const std::size_t most =
        room.isEmpty() ? whole.size()
                       : MostVisibleLength(whole, TMessageRoom{room.width(), room.height(), metrics.lineSpacing(),
                                                               metrics.horizontalAdvance(QLatin1Char('.'))});
    ShowText(CutWithEllipsis(whole, most));
    QMessageBox::showEvent(event);
    if (!room.isEmpty()) {
        ShowText(FittedMessage(whole, most, [&](const std::u16string& candidate) {
            ShowText(candidate);
            return FitsInto(room);
        }));
        FitsInto(room);
    }
    if (text() != given) {
        qCWarning(ShellLog).noquote() << QString::fromStdU16String(CutMessageLogLine(whole));
    }
    CentreOnScreen(*this);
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

void TCentredMessageBox::ShowText(const std::u16string& text) {
    setText(QString::fromStdU16String(text));
}
