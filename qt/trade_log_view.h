// The signal window's trade log: a read-only, selectable list of lines that draws only the lines in sight.
#pragma once

#include "flow/text_selection.h"
#include "service/text_lines.h"

#include <QAbstractScrollArea>
#include <QString>
#include <cstddef>

class QTextLayout;

// A read-only, non-wrapping view of text lines whose text can be selected with the mouse or Ctrl+A and copied with
// Ctrl+C. Filling it keeps a share of the lines and measures only those in sight; painting lays out only the
// lines in sight, and only the first part of a very long one, so a log of millions of lines or a line of megabytes
// costs no more than a short one. After every fill it shows the first line from its left end, nothing selected.
class TTradeLogView : public QAbstractScrollArea {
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
    void changeEvent(QEvent* event) override;

private:
    int LineHeight() const;
    int TextLeft() const;
    QString ShownText(std::size_t line) const;
    void LayOut(QTextLayout& layout) const;
    void DrawLine(QPainter& painter, std::size_t line, int top) const;
    TTextPosition PositionAt(QPoint point) const;
    void ClearSelection();
    void AppendRange(QString& text, TTextPosition from, TTextPosition to) const;
    void MeasureLinesInSight();
    void UpdateScrollBars();

    TTextLines lines_;
    // The selection runs between the anchor, where it began, and the other end, where the mouse or keys took it.
    TTextPosition anchor_;
    TTextPosition end_;
    bool selecting_ = false;
    // The widest of the lines shown since the last fill: the horizontal scroll range, which grows as wider lines
    // come into sight, since measuring every line of a long log would cost more than the rest of a refresh.
    int widestShown_ = 0;
};
