// The face of the signal window: the framed navy panel with the logo, selectors, chart panel and signal boxes.
#pragma once

#include "tools/assetgen/asset.h"

#include <QImage>

class QPainter;

namespace varnolite::assetgen {

class TFontLibrary;

// Every region lies exactly where the signal window's controls expect it.
class TBackgroundArt : public TAsset {
public:
    explicit TBackgroundArt(const TFontLibrary& fonts) : fonts_(fonts) {}

    QString RelativePath() const override { return QStringLiteral("images/signal_background.png"); }
    QByteArray Encode() const override;

    QImage Render() const;

private:
    static void PaintFramedPanel(QImage& image);
    void PaintLogoPlate(QPainter& painter) const;
    void PaintSelectorBoxes(QPainter& painter) const;
    void PaintChartPanel(QPainter& painter) const;
    void PaintSearchingText(QPainter& painter) const;
    void PaintCriteriaBoxes(QPainter& painter) const;
    static void PaintSignalBox(QPainter& painter);

    const TFontLibrary& fonts_;
};

} // namespace varnolite::assetgen
