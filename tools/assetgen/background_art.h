// The face of the signal window: the framed navy panel with the logo, selectors, chart panel and signal boxes.
#pragma once

#include "asset.h"

#include <QImage>

class QPainter;

namespace varnolite::assetgen {

class FontLibrary;

// Every region lies exactly where the signal window's controls expect it.
class BackgroundArt : public Asset {
public:
    explicit BackgroundArt(const FontLibrary& fonts) : fonts_(fonts) {}

    QString relativePath() const override { return QStringLiteral("images/signal_background.png"); }
    QByteArray encode() const override;

    QImage render() const;

private:
    static void paintFramedPanel(QImage& image);
    void paintLogoPlate(QPainter& painter) const;
    void paintSelectorBoxes(QPainter& painter) const;
    void paintChartPanel(QPainter& painter) const;
    void paintSearchingText(QPainter& painter) const;
    void paintCriteriaBoxes(QPainter& painter) const;
    static void paintSignalBox(QPainter& painter);

    const FontLibrary& fonts_;
};

} // namespace varnolite::assetgen
