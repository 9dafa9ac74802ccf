// The signal window's trade log: a read-only, selectable list of lines that draws only the lines in sight.
#include "qt/trade_log_view.h"

#include "flow/text_selection.h"
#include "qt/freed_memory.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace {

// Lines that take this much memory or more are worth handing back to the system when they are let go.
constexpr std::size_t kLargeLines = std::size_t{1} << 20;

// The units are copied, so the result does not depend on the memory behind the view. QChar and
// char16_t are both one 16-bit unit, so the size carries over unchanged.
QString StringOf(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Draws the runs of one painting with the view's font and palette.
class TQtCanvas : public TTradeLogCanvas {
public:
    TQtCanvas(QPainter& painter, const QPalette& palette, int lineHeight)
        : painter_(painter), palette_(palette), lineHeight_(lineHeight) {}

    void DrawRun(int x, int top, std::u16string_view run, bool selected) override {
        const QString text = StringOf(run);
        const QFontMetrics metrics = painter_.fontMetrics();
        if (selected) {
            // The highlight goes down before the text, which it would otherwise cover.
            painter_.fillRect(QRect(x, top, metrics.horizontalAdvance(text), lineHeight_),
                              palette_.brush(QPalette::Highlight));
        }
        painter_.setPen(palette_.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // drawText wants the baseline, not the top of the line: with top 40 and an ascent of 12
        // the text is drawn at y 52.
        painter_.drawText(QPoint(x, top + metrics.ascent()), text);
    }

    void FillSelected(int x, int top, int width) override {
        painter_.fillRect(QRect(x, top, width, lineHeight_), palette_.brush(QPalette::Highlight));
    }

private:
    QPainter& painter_;
    const QPalette& palette_;
    int lineHeight_;
};

// The keys that move the caret.
constexpr TTradeLogKeyCode<int> kMovingKeys[] = {
    {Qt::Key_Left, TTradeLogKey::Left},     {Qt::Key_Right, TTradeLogKey::Right},
    {Qt::Key_Up, TTradeLogKey::Up},         {Qt::Key_Down, TTradeLogKey::Down},
    {Qt::Key_PageUp, TTradeLogKey::PageUp}, {Qt::Key_PageDown, TTradeLogKey::PageDown},
    {Qt::Key_Home, TTradeLogKey::Home},     {Qt::Key_End, TTradeLogKey::End}};

} // namespace

TTradeLogView::TTradeLogView(QWidget* parent) : QAbstractScrollArea(parent), model_(*this, u"\n") {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(kTradeLogHorizontalStep);
    // The vertical bar counts lines, not pixels, so a single step is one line.
    verticalScrollBar()->setSingleStep(1);
    viewport()->setCursor(Qt::IBeamCursor);
    // The bar also emits this signal when ShowRows sets it. showing_ holds those moves back, so
    // the model hears of a move that came from outside it and is not called back in the middle of
    // its own update. The horizontal place is passed on unchanged.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        if (!showing_) {
            model_.ScrollTo(top, model_.Left());
        }
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int left) {
        if (!showing_) {
            model_.ScrollTo(static_cast<long long>(model_.Top()), left);
        }
    });
}

void TTradeLogView::SetLines(TTextLines lines) {
    // Freed memory goes back to the system when a large log gives way to a much smaller one; while logs stay large,
    // what one refresh frees is what the next one needs.
    const std::size_t dropped = model_.Lines().MemorySize();
    // Both sizes must be read before the lines are moved into the model. Going from 4 MiB to 1 MiB
    // hands memory back; going from 4 MiB to 3 MiB does not, and neither does dropping 512 KiB,
    // which is below kLargeLines.
    const bool shrankFromLarge = dropped >= kLargeLines && lines.MemorySize() < dropped / 2;
    model_.SetLines(std::move(lines));
    if (shrankFromLarge) {
        // The refresh that showed the old lines is over, so what it freed goes back as well, its reply included.
        ReturnFreedMemory();
    }
}

const TTextLines& TTradeLogView::Lines() const {
    return model_.Lines();
}

QString TTradeLogView::Text() const {
    // Built straight into one string, measured first: the text of a long log is allocated once.
    const TTextLines& lines = model_.Lines();
    const TTextPosition end = EndOfLines(lines);
    QString text;
    // The last argument is the length counted for a line break. It must stay 1 to match the single
    // line feed appended below: lines "ab" and "c" measure 4 units and become "ab\nc".
    text.reserve(static_cast<qsizetype>(LengthBetween(lines, {}, end, 1)));
    VisitBetween(
        lines, {}, end, [&](std::u16string_view part) { text.append(StringOf(part)); },
        [&] { text.append(QLatin1Char('\n')); });
    return text;
}

QString TTradeLogView::SelectedText() const {
    return QString::fromStdU16String(model_.SelectedText());
}

int TTradeLogView::OffsetOf(TTextPosition place) const {
    // Measured from the start with the same break length as Text(), so the result is an index into
    // that string: with lines "ab" and "c" the start of the second line is 3. Assistive technology
    // takes int offsets, hence the clamp.
    return ClampToInt(LengthBetween(model_.Lines(), {}, place, 1));
}

void TTradeLogView::SelectAll() {
    model_.SelectAll();
}

void TTradeLogView::Copy() const {
    model_.Copy();
}

void TTradeLogView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QRect dirty = event->rect();
    TQtCanvas canvas(painter, palette(), LineHeight());
    // The model gets just the strip that needs redrawing. QRect::bottom() is the last row inside
    // the rectangle, so a strip from 0 with height 20 is passed as 0 and 19.
    model_.Paint(canvas, dirty.top(), dirty.bottom());
    // The caret is drawn last so that neither text nor highlight covers it.
    if (hasFocus()) {
        painter.fillRect(caret_, palette().brush(QPalette::Text));
    }
}

void TTradeLogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The viewport already has its new size when this event arrives, so InnerSize answers with the
    // new one.
    model_.Resize();
}

void TTradeLogView::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // The standard shortcuts are matched first, by the platform's own bindings; the plain key
    // codes are looked up after that. An empty result means the key is not one of the log's.
    const std::optional<TTradeLogKey> key = event->matches(QKeySequence::SelectAll) ? TTradeLogKey::SelectAll
                                            : event->matches(QKeySequence::Copy)
                                                ? TTradeLogKey::Copy
                                                : FindTradeLogKey(kMovingKeys, event->key());
    if (key) {
        model_.Press(*key, shift, control);
    } else {
        // Everything else goes to the window, since nothing here can be edited.
        event->ignore();
    }
}

void TTradeLogView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // A scroll area receives its viewport's mouse events in viewport coordinates, the same ones
    // paintEvent draws in, so the point needs no conversion.
    model_.MouseDown({point.x(), point.y()}, event->modifiers().testFlag(Qt::ShiftModifier));
}

void TTradeLogView::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no button of its own, so the held buttons are tested. Selecting() keeps
    // out a drag for which the model has no selection under way.
    if (!model_.Selecting() || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    model_.MouseDrag({point.x(), point.y()});
}

void TTradeLogView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !model_.Selecting()) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    model_.MouseUp();
    // Where the system has a selection clipboard (X11), a mouse selection goes there, as in every text widget.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A click that selected nothing leaves the selection clipboard as it was.
    if (model_.HasSelection() && clipboard->supportsSelection()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
}

void TTradeLogView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A purely sideways wheel turn has no vertical part. The base class passes it to the scroll
    // bars, and the model learns of it through their valueChanged signal.
    if (delta == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    model_.Wheel(delta, {QGuiApplication::styleHints()->wheelScrollLines(), false});
}

void TTradeLogView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Focus changes nothing but whether paintEvent draws the caret, so repainting its rectangle is
    // enough; focusOutEvent does the same to remove it.
    viewport()->update(caret_);
}

void TTradeLogView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update(caret_);
}

void TTradeLogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // LineHeight and TextWidth read the widget's current font, so what the model measured with the
    // former font no longer holds.
    if (event->type() == QEvent::FontChange) {
        model_.Restyle();
    }
}

int TTradeLogView::TextWidth(std::u16string_view shown, std::size_t units) const {
    // The prefix is measured as one string, so kerning between its characters counts as it does in
    // DrawRun. A count past the end means the whole text: 5 units of "abc" give the width of all
    // three.
    return fontMetrics().horizontalAdvance(StringOf(shown.substr(0, std::min(units, shown.size()))));
}

int TTradeLogView::LineHeight() const {
    // Never below 1, so a font that reports no height still gives a usable row height.
    return std::max(1, fontMetrics().height());
}

TTradeLogPoint TTradeLogView::InnerSize() const {
    return {viewport()->width(), viewport()->height()};
}

void TTradeLogView::ShowRows(const TTradeLogRows& rows) {
    // The former value is put back at the end rather than false, so a nested call does not lift
    // the guard of the outer one too early.
    const bool wasShowing = std::exchange(showing_, true);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(rows.Page);
    // The range must be set before the value, because the bar clamps a value to its current range.
    // With 500 lines and a page of 20 the range ends at 480, where the last line stands at the
    // bottom; a log shorter than a page gives 0 and needs no bar.
    vertical->setRange(0, ClampToInt(std::max(0LL, rows.Lines - rows.Page)));
    vertical->setValue(ClampToInt(rows.Top));
    showing_ = wasShowing;
}

void TTradeLogView::ShowColumns(const TTradeLogColumns& columns) {
    const bool wasShowing = std::exchange(showing_, true);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(columns.Room);
    // Range before value here too. Text 900 wide in a room of 640 can scroll by 260; text that
    // fits cannot scroll.
    horizontal->setRange(0, std::max(0, columns.Width - columns.Room));
    horizontal->setValue(columns.Left);
    showing_ = wasShowing;
}

void TTradeLogView::Repaint() {
    viewport()->update();
}

void TTradeLogView::PlaceCaret(const TTradeLogCaret& caret) {
    // The old rectangle is invalidated before it is overwritten, or the former caret would stay on
    // screen; the second update shows the new one.
    viewport()->update(caret_);
    caret_ = QRect(caret.X, caret.Y, 1, caret.Height);
    viewport()->update(caret_);
}

void TTradeLogView::PutOnClipboard(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}
