// The password dialog's picture: a blue world map, a hand reaching up to glowing points and rows of binary digits.
#pragma once

#include "asset.h"
#include "world_map.h"

#include <QImage>
#include <QPointF>

class QPainter;

namespace varnolite::assetgen {

class FontLibrary;

// Its lower middle stays dark and quiet: the dialog's label, password box and buttons sit there.
class DialogArt : public Asset {
public:
    explicit DialogArt(const FontLibrary& fonts);

    QString relativePath() const override { return QStringLiteral("images/dialog_art.jpg"); }
    QByteArray encode() const override;

    QImage render() const;

private:
    static void paintBackdrop(QImage& image);
    void paintMapDots(QPainter& painter) const;
    void paintBinaryRows(QPainter& painter) const;
    void paintNetwork(QImage& image, const QPointF& touchPoint) const;
    static void paintHand(QImage& image);
    static void quietControlArea(QPainter& painter);

    const FontLibrary& fonts_;
    WorldMap map_;
};

} // namespace varnolite::assetgen
