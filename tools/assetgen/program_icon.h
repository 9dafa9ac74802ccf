// The program icon: the product emblem on a light grey ground, drawn separately for each of the five sizes.
#pragma once

#include "tools/assetgen/asset.h"

#include <QImage>

namespace varnolite::assetgen {

// Each size gets its own pixel-fitted emblem instead of a scaled copy, so small sizes stay sharp.
class TProgramIcon : public TAsset {
public:
    QString RelativePath() const override { return QStringLiteral("varnolite.ico"); }
    QByteArray Encode() const override;

    static QImage Render(int size);
};

} // namespace varnolite::assetgen
