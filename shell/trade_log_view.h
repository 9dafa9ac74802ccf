// The signal window's trade log: a read-only list of lines that draws only the lines in sight.
#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <array>

// A read-only, non-wrapping view of text lines. Filling it costs one pass over the lines (their widths for the
// horizontal scroll range); painting costs only the lines that are visible, so a log of any length stays cheap.
// It has no caret or selection: after every fill it shows the first line from its left end.
class TTradeLogView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TTradeLogView(QWidget* parent = nullptr);

    // Replaces every line and scrolls back to the top-left corner.
    void SetLines(QStringList lines);

    // The lines shown, in order.
    const QStringList& Lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int LineHeight() const;
    int WidestLine();
    qreal LineWidth(const QString& line, const QFontMetrics& metrics) const;
    void UpdateScrollBars();

    QStringList lines_;
    int widestLine_ = 0;
    // Advances of the Latin-1 characters in the current font, for cheap line widths.
    std::array<qreal, 256> latin1Advances_{};
    bool latin1AdvancesValid_ = false;
};
