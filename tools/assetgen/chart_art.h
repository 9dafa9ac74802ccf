// The chart picture: a dark price chart with a dotted grid, green price bars, two moving averages and a magnifier.
#pragma once

#include "tools/assetgen/asset.h"

#include <QImage>
#include <vector>

class QPainter;

namespace varnolite::assetgen {

// Shown stretched over the chart panel while the window waits for signals; it carries no text.
class TChartArt : public TAsset {
public:
    QString RelativePath() const override { return QStringLiteral("images/chart.png"); }
    QByteArray Encode() const override;

    QImage Render() const;

private:
    struct TBar {
        double Open;
        double High;
        double Low;
        double Close;
    };

    static std::vector<TBar> PriceBars();
    static QImage Plot(const std::vector<TBar>& bars);
    static void PaintGrid(QPainter& painter);
    static void PaintBars(QPainter& painter, const std::vector<TBar>& bars);
    static void PaintAverage(QPainter& painter, const std::vector<TBar>& bars, int period, const QColor& colour);
    static void PaintMagnifier(QPainter& painter, const QImage& chart);
};

} // namespace varnolite::assetgen
