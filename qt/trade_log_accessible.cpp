// What assistive technology is told about the trade log.
#include "qt/trade_log_accessible.h"

#include "qt/trade_log_view.h"

#include <QAccessible>
#include <algorithm>

namespace {

QAccessibleInterface* MakeTradeLogAccessible(const QString& className, QObject* object) {
    auto* view = qobject_cast<TTradeLogView*>(object);
    // Qt looks a factory up by object and class name. Null for everything but this exact class
    // leaves the lookup to other factories and to Qt's own interfaces.
    if (!view || className != QLatin1String(TTradeLogView::staticMetaObject.className())) {
        return nullptr;
    }
    // Qt's accessibility cache owns the interface from here on, so nothing in this code deletes
    // it.
    return new TTradeLogAccessible(view);
}

} // namespace

TTradeLogAccessible::TTradeLogAccessible(TTradeLogView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

void* TTradeLogAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The class has two interface bases at different addresses. The text one must be handed out as
    // its own base pointer, because the result travels as void* and is cast back without
    // adjustment.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TTradeLogAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

QString TTradeLogAccessible::text(QAccessible::Text type) const {
    // The value of a text widget is its content; name, description and the rest stay with the base
    // class.
    if (type == QAccessible::Value) {
        return WholeText();
    }
    return QAccessibleWidget::text(type);
}

void TTradeLogAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const TTradeLogView& view = View();
    // Index 0 is the one selection there can be. After a backwards selection the caret stands
    // before the anchor, so min and max put the ends in text order: anchor at offset 9 and caret
    // at 4 give 4 to 9.
    const bool selected = selectionIndex == 0 && view.HasSelection();
    *startOffset = selected ? view.OffsetOf(std::min(view.Anchor(), view.Caret())) : 0;
    *endOffset = selected ? view.OffsetOf(std::max(view.Anchor(), view.Caret())) : 0;
}

int TTradeLogAccessible::selectionCount() const {
    return View().HasSelection() ? 1 : 0;
}

void TTradeLogAccessible::addSelection(int /*startOffset*/, int /*endOffset*/) {}

void TTradeLogAccessible::removeSelection(int /*selectionIndex*/) {}

void TTradeLogAccessible::setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) {}

int TTradeLogAccessible::cursorPosition() const {
    return View().OffsetOf(View().Caret());
}

void TTradeLogAccessible::setCursorPosition(int /*position*/) {}

QString TTradeLogAccessible::text(int startOffset, int endOffset) const {
    const QString whole = WholeText();
    const auto length = static_cast<int>(whole.size());
    // Assistive technology asks with -1 for "to the end".
    const int end = endOffset < 0 ? length : std::min(endOffset, length);
    // The end is settled first and is never negative, which keeps the bounds of the clamp in
    // order. With 10 units, (8, 20) yields the last 2, while (12, -1) and (7, 3) both yield an
    // empty string.
    const int start = std::clamp(startOffset, 0, end);
    return whole.mid(start, end - start);
}

int TTradeLogAccessible::characterCount() const {
    return static_cast<int>(WholeText().size());
}

QRect TTradeLogAccessible::characterRect(int /*offset*/) const {
    return {};
}

int TTradeLogAccessible::offsetAtPoint(const QPoint& /*point*/) const {
    return -1;
}

void TTradeLogAccessible::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

QString TTradeLogAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    // One run of plain text without attributes.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

const TTradeLogView& TTradeLogAccessible::View() const {
    return *static_cast<const TTradeLogView*>(object());
}

QString TTradeLogAccessible::WholeText() const {
    return TradeLogText(*static_cast<const TTradeLogView*>(object()));
}

void InstallTradeLogAccessible() {
    // The initialiser of a function-local static runs once, so repeated calls do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeTradeLogAccessible);
        return true;
    }();
    (void)installed;
}

void AnnounceTradeLogText(TTradeLogView& view, const QString& oldText) {
    // Building the whole text of a long log is costly, so it is skipped while no assistive
    // technology listens.
    if (!QAccessible::isActive()) {
        return;
    }
    // The new text is read from the view here, so the view must already hold its new lines. Offset
    // 0 says that the whole old text was replaced.
    QAccessibleTextUpdateEvent event(&view, 0, oldText, TradeLogText(view));
    QAccessible::updateAccessibility(&event);
}

QString TradeLogText(const TTradeLogView& view) {
    return view.Text();
}
