// The signal window's trade log: a read-only, selectable list of lines that draws only the lines in sight.
#pragma once

#include "flow/trade_log_face.h"
#include "flow/trade_log_model.h"
#include "service/text_lines.h"

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>
#include <cstddef>

// The trade log's widget: it draws, measures and delivers its events to the trade log's model
// (flow/trade_log_model.h), which decides what they do: a caret moved by the arrow and page keys, a selection made
// with the mouse or with Shift, Ctrl+A and Ctrl+C. After every fill it shows the first line from its left end,
// nothing selected.
class TTradeLogView : public QAbstractScrollArea, private TTradeLogFace {
    Q_OBJECT

public:
    explicit TTradeLogView(QWidget* parent = nullptr);

    // Replaces every line, clears the selection and scrolls back to the top-left corner.
    void SetLines(TTextLines lines);

    // The lines shown, in order.
    const TTextLines& Lines() const;

    // The whole text, lines joined by line feeds; for assistive technology, which reads a text widget as one text.
    QString Text() const;

    // The selected text, lines joined by line feeds; empty when nothing is selected.
    QString SelectedText() const;

    // The selection runs from the anchor to the caret; places are told to assistive technology as offsets into Text().
    bool HasSelection() const { return model_.HasSelection(); }
    TTextPosition Anchor() const { return model_.Anchor(); }
    TTextPosition Caret() const { return model_.Caret(); }
    int OffsetOf(TTextPosition place) const;

    // Selects every line.
    void SelectAll();

    // Puts the selected text on the clipboard; with nothing selected the clipboard keeps what it had.
    void Copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int TextWidth(std::u16string_view shown, std::size_t units) const override;
    int LineHeight() const override;
    TTradeLogPoint InnerSize() const override;
    void ShowRows(const TTradeLogRows& rows) override;
    void ShowColumns(const TTradeLogColumns& columns) override;
    void Repaint() override;
    void PlaceCaret(const TTradeLogCaret& caret) override;
    void PutOnClipboard(const std::u16string& text) override;

    TTradeLogModel model_;
    // Where the caret is drawn while the view has the focus.
    QRect caret_;
    // Set while the model sets the scroll bars, whose moves then are no user's.
    bool showing_ = false;
};
