// What assistive technology is told about the trade log: a read-only multi-line text it can read whole or in parts.
#pragma once

#include <QAccessibleWidget>
#include <QString>

class TTradeLogView;

// The trade log as assistive technology sees it. The view draws its lines itself, so without this a screen reader
// would find an empty box; here its lines are one text, a line break between each two.
class TTradeLogAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TTradeLogAccessible(TTradeLogView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // The view's one selection and its caret, in code units of its whole text; set only by the user's keys and mouse.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    // The view lays out no characters for anyone else to measure.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    const TTradeLogView& View() const;
    QString WholeText() const;
};

// Lets Qt make a TTradeLogAccessible for every trade log view; installing it more than once changes nothing.
void InstallTradeLogAccessible();

// Tells assistive technology that the view's text was replaced, `oldText` by what it shows now.
void AnnounceTradeLogText(TTradeLogView& view, const QString& oldText);

// The text assistive technology reads from the view.
QString TradeLogText(const TTradeLogView& view);
