// The signal window's trade log: a read-only, selectable list of lines that draws only the lines in sight.
#include "qt/trade_log_view.h"

#include "flow/text_cut.h"
#include "flow/text_selection.h"
#include "qt/freed_memory.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Lines that take this much memory or more are worth handing back to the system when they are let go.
constexpr std::size_t kLargeLines = std::size_t{1} << 20;
// A shown line never wraps; its layout is given more room than the longest shown line can take.
constexpr qreal kLayoutWidth = 1e6;

QStringView ViewOf(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TTradeLogView::TTradeLogView(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(kTradeLogHorizontalStep);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setCursor(Qt::IBeamCursor);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TTradeLogView::MeasureLinesInSight);
}

void TTradeLogView::SetLines(TTextLines lines) {
    // Freed memory goes back to the system when a large log gives way to a much smaller one; while logs stay large,
    // what one refresh frees is what the next one needs.
    const std::size_t dropped = lines_.MemorySize();
    const bool shrankFromLarge = dropped >= kLargeLines && lines.MemorySize() < dropped / 2;
    lines_ = std::move(lines);
    if (shrankFromLarge) {
        // The refresh that showed the old lines is over, so what it freed goes back as well, its reply included.
        ReturnFreedMemory();
    }
    ClearSelection();
    widestShown_ = 0;
    verticalScrollBar()->setValue(0);
    UpdateScrollBars();
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

const TTextLines& TTradeLogView::Lines() const {
    return lines_;
}

QString TTradeLogView::Text() const {
    QString text;
    if (!lines_.empty()) {
        AppendRange(text, {}, EndOfLines(lines_));
    }
    return text;
}

QString TTradeLogView::SelectedText() const {
    QString text;
    AppendRange(text, std::min(anchor_, end_), std::max(anchor_, end_));
    return text;
}

void TTradeLogView::SelectAll() {
    if (lines_.empty()) {
        return;
    }
    anchor_ = {};
    end_ = EndOfLines(lines_);
    viewport()->update();
}

void TTradeLogView::Copy() const {
    if (anchor_ != end_) {
        QGuiApplication::clipboard()->setText(SelectedText());
    }
}

void TTradeLogView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int lineHeight = LineHeight();
    const QRect dirty = event->rect();
    auto line = static_cast<std::size_t>(verticalScrollBar()->value());
    for (int top = kTradeLogTextMargin; line < lines_.size() && top <= dirty.bottom(); ++line, top += lineHeight) {
        if (top + lineHeight > dirty.top()) {
            DrawLine(painter, line, top);
        }
    }
}

void TTradeLogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TTradeLogView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        // Arrows and page keys scroll; everything else goes to the window, since nothing here can be edited.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TTradeLogView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    end_ = PositionAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        anchor_ = end_;
    }
    selecting_ = true;
    viewport()->update();
}

void TTradeLogView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Dragging past an edge scrolls one step a move, so that the selection can reach lines out of sight.
    const QPoint point = event->position().toPoint();
    const QRect area = viewport()->rect();
    if (point.y() < area.top()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (point.y() > area.bottom()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    if (point.x() < area.left()) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (point.x() > area.right()) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    end_ = PositionAt(point);
    viewport()->update();
}

void TTradeLogView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    selecting_ = false;
    // Where the system has a selection clipboard (X11), a mouse selection goes there, as in every text widget.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (anchor_ != end_ && clipboard->supportsSelection()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
}

void TTradeLogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        widestShown_ = 0;
        UpdateScrollBars();
    }
}

int TTradeLogView::LineHeight() const {
    return fontMetrics().height();
}

int TTradeLogView::TextLeft() const {
    return kTradeLogTextMargin - horizontalScrollBar()->value();
}

QString TTradeLogView::ShownText(std::size_t line) const {
    const std::u16string_view text = lines_[line];
    return QString::fromStdU16String(CutWithEllipsis(text, kLongestTradeLogLine));
}

void TTradeLogView::LayOut(QTextLayout& layout) const {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(kLayoutWidth);
    }
    layout.endLayout();
}

void TTradeLogView::DrawLine(QPainter& painter, std::size_t line, int top) const {
    QTextLayout layout(ShownText(line), font(), viewport());
    LayOut(layout);
    const QPointF origin(TextLeft(), top);
    const TTextPosition start = std::min(anchor_, end_);
    const TTextPosition stop = std::max(anchor_, end_);
    if (start == stop || line < start.Line || line > stop.Line) {
        layout.draw(&painter, origin);
        return;
    }
    const std::u16string_view text = lines_[line];
    const auto shownColumn = [&](std::size_t column) { return static_cast<int>(ShownColumn(text, column)); };
    QTextLayout::FormatRange selected;
    selected.start = shownColumn(line == start.Line ? start.Column : 0);
    selected.length = shownColumn(line == stop.Line ? stop.Column : text.size()) - selected.start;
    selected.format.setBackground(palette().brush(QPalette::Highlight));
    selected.format.setForeground(palette().brush(QPalette::HighlightedText));
    layout.draw(&painter, origin, {selected});
    if (line < stop.Line) {
        // The line break is selected as well: a space's width of highlight after the text, as text editors show it.
        const QTextLine shown = layout.lineAt(0);
        const qreal right = origin.x() + (shown.isValid() ? shown.naturalTextWidth() : 0);
        const qreal breakWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
        painter.fillRect(QRectF(right, top, breakWidth, LineHeight()), palette().brush(QPalette::Highlight));
    }
}

TTextPosition TTradeLogView::PositionAt(QPoint point) const {
    if (lines_.empty()) {
        return {};
    }
    const int row = static_cast<int>(std::floor(static_cast<double>(point.y() - kTradeLogTextMargin) / LineHeight()));
    const long long line = static_cast<long long>(verticalScrollBar()->value()) + row;
    if (line < 0) {
        return {};
    }
    if (static_cast<unsigned long long>(line) >= lines_.size()) {
        return EndOfLines(lines_);
    }
    const auto index = static_cast<std::size_t>(line);
    QTextLayout layout(ShownText(index), font(), viewport());
    LayOut(layout);
    const QTextLine shown = layout.lineAt(0);
    const auto column = static_cast<std::size_t>(shown.isValid() ? shown.xToCursor(point.x() - TextLeft()) : 0);
    return {index, LineColumn(lines_[index], column)};
}

void TTradeLogView::ClearSelection() {
    anchor_ = {};
    end_ = {};
    selecting_ = false;
}

void TTradeLogView::AppendRange(QString& text, TTextPosition from, TTextPosition to) const {
    // Measured first, so that the text of a long log is allocated once.
    text.reserve(text.size() + static_cast<qsizetype>(LengthBetween(lines_, from, to, 1)));
    VisitBetween(
        lines_, from, to, [&](std::u16string_view part) { text.append(ViewOf(part)); },
        [&] { text.append(QLatin1Char('\n')); });
}

void TTradeLogView::MeasureLinesInSight() {
    const QFontMetricsF metrics(font());
    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    // The lines wholly or partly in sight.
    const auto inSight = static_cast<std::size_t>(viewport()->height() / LineHeight() + 1);
    qreal widest = widestShown_;
    for (std::size_t line = first; line < lines_.size() && line < first + inSight; ++line) {
        widest = std::max(widest, metrics.horizontalAdvance(ShownText(line)));
    }
    widestShown_ = static_cast<int>(std::ceil(widest));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, std::max(0, widestShown_ + 2 * kTradeLogTextMargin - viewport()->width()));
}

void TTradeLogView::UpdateScrollBars() {
    const int wholeLines = WholeLinesInSight(viewport()->height(), LineHeight());
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(wholeLines);
    vertical->setRange(0, std::max(0, ClampToInt(lines_.size()) - wholeLines));
    MeasureLinesInSight();
}
