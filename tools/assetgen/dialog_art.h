// The password dialog's picture: a blue world map, a hand reaching up to glowing points and rows of binary digits.
#pragma once

#include "tools/assetgen/asset.h"
#include "tools/assetgen/world_map.h"

#include <QImage>
#include <QPointF>

class QPainter;

namespace varnolite::assetgen {

class TFontLibrary;

// Its lower middle stays dark and quiet: the dialog's label, password box and buttons sit there.
class TDialogArt : public TAsset {
public:
    explicit TDialogArt(const TFontLibrary& fonts);

    QString RelativePath() const override { return QStringLiteral("images/dialog_art.jpg"); }
    QByteArray Encode() const override;

    QImage Render() const;

private:
    static void PaintBackdrop(QImage& image);
    void PaintMapDots(QPainter& painter) const;
    void PaintBinaryRows(QPainter& painter) const;
    void PaintNetwork(QImage& image, const QPointF& touchPoint) const;
    static void PaintHand(QImage& image);
    static void QuietControlArea(QPainter& painter);

    const TFontLibrary& fonts_;
    TWorldMap map_;
};

} // namespace varnolite::assetgen
