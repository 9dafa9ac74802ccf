// The chart picture: a dark price chart with a dotted grid, green price bars, two moving averages and a magnifier.
#pragma once

#include "asset.h"

#include <QImage>
#include <vector>

class QPainter;

namespace varnolite::assetgen {

// Shown stretched over the chart panel while the window waits for signals; it carries no text.
class ChartArt : public Asset {
public:
    QString relativePath() const override { return QStringLiteral("images/chart.png"); }
    QByteArray encode() const override;

    QImage render() const;

private:
    struct Bar {
        double open;
        double high;
        double low;
        double close;
    };

    static std::vector<Bar> priceBars();
    static QImage plot(const std::vector<Bar>& bars);
    static void paintGrid(QPainter& painter);
    static void paintBars(QPainter& painter, const std::vector<Bar>& bars);
    static void paintAverage(QPainter& painter, const std::vector<Bar>& bars, int period, const QColor& colour);
    static void paintMagnifier(QPainter& painter, const QImage& chart);
};

} // namespace varnolite::assetgen
