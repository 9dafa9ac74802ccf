// Reading what the signal window shows from a picture of its client area: the criterion marks, the chart and the pair
// notice.
#pragma once

#include <QImage>
#include <QString>

// What one criterion's mark rectangle shows.
enum class TMark { None, Tick, Cross, Unclear };

// Whether the chart picture covers the chart panel.
enum class TChart { Shown, Hidden, Unclear };

// A picture of the signal window's client area (934 x 784), read by colour.
class TSignalWindowView {
public:
    explicit TSignalWindowView(QImage clientArea);

    // Whether the picture has the window's client size.
    bool HasWindowSize() const;

    // The mark shown for criterion 1 to 4: a green disc is a tick, a red disc a cross, the bare box none.
    TMark Mark(int criterion) const;

    // The chart picture is black; the panel beneath it is white.
    TChart Chart() const;

    // Whether the pair selector reads left to right: the pair's name at its left end, where a mirrored selector
    // has its small arrow.
    bool PairReadsLeftToRight() const;

    // Whether the pair notice (a white panel over the chart and the second criteria box) is on the window.
    bool NoticeShown() const;

    // The inside of the trade log's box, to compare one look with another.
    QImage TradeLog() const;

    // A line for failure messages: size, each mark with its colour shares, the chart and the notice with their
    // shares.
    QString Describe() const;

    static QString Name(TMark mark);
    static QString Name(TChart chart);

private:
    QImage image_;
};
