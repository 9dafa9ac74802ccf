// The signal window's trade log: a read-only list of lines that draws only the lines in sight.
#include "shell/trade_log_view.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// Space between the box's inner edge and the text on every side.
constexpr int kTextMargin = 4;
// Pixels moved by one step of the horizontal scroll bar.
constexpr int kHorizontalStep = 20;

} // namespace

TTradeLogView::TTradeLogView(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(kHorizontalStep);
    verticalScrollBar()->setSingleStep(1);
}

void TTradeLogView::SetLines(QStringList lines) {
    lines_ = std::move(lines);
    widestLine_ = WidestLine();
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

const QStringList& TTradeLogView::Lines() const {
    return lines_;
}

void TTradeLogView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int lineHeight = LineHeight();
    const int ascent = fontMetrics().ascent();
    const int first = verticalScrollBar()->value();
    const int x = kTextMargin - horizontalScrollBar()->value();
    const QRect dirty = event->rect();
    for (int line = first, top = kTextMargin; line < lines_.size() && top < dirty.bottom() + 1;
         ++line, top += lineHeight) {
        if (top + lineHeight > dirty.top()) {
            painter.drawText(x, top + ascent, lines_[line]);
        }
    }
}

void TTradeLogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TTradeLogView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        // Arrows and page keys scroll; everything else goes to the window, since nothing here can be edited.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TTradeLogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        latin1AdvancesValid_ = false;
        widestLine_ = WidestLine();
        UpdateScrollBars();
    }
}

int TTradeLogView::LineHeight() const {
    return fontMetrics().height();
}

int TTradeLogView::WidestLine() {
    // Shaping every line of a long log costs far more than the rest of a refresh, so a line's width is taken as the
    // sum of its characters' advances, looked up in a table for Latin-1. That leaves out kerning, a pixel or so on a
    // line, which is all the scroll range can be off by. Lines with other characters are measured whole.
    if (!latin1AdvancesValid_) {
        const QFontMetricsF metrics(font());
        for (std::size_t unit = 0; unit < latin1Advances_.size(); ++unit) {
            latin1Advances_[unit] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(unit)));
        }
        latin1AdvancesValid_ = true;
    }
    const QFontMetrics metrics = fontMetrics();
    qreal widest = 0;
    for (const QString& line : lines_) {
        widest = std::max(widest, LineWidth(line, metrics));
    }
    return static_cast<int>(std::ceil(widest));
}

qreal TTradeLogView::LineWidth(const QString& line, const QFontMetrics& metrics) const {
    qreal width = 0;
    for (const QChar unit : line) {
        if (unit.unicode() >= latin1Advances_.size()) {
            return metrics.horizontalAdvance(line);
        }
        width += latin1Advances_[unit.unicode()];
    }
    return width;
}

void TTradeLogView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    const int wholeLines = std::max(1, (area.height() - 2 * kTextMargin) / LineHeight());
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(wholeLines);
    vertical->setRange(0, std::max(0, static_cast<int>(lines_.size()) - wholeLines));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(area.width());
    horizontal->setRange(0, std::max(0, widestLine_ + 2 * kTextMargin - area.width()));
}
