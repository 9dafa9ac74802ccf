// The program icon: the product emblem on a light grey ground, drawn separately for each of the five sizes.
#pragma once

#include "asset.h"

#include <QImage>

namespace varnolite::assetgen {

// Each size gets its own pixel-fitted emblem instead of a scaled copy, so small sizes stay sharp.
class ProgramIcon : public Asset {
public:
    QString relativePath() const override { return QStringLiteral("varnolite.ico"); }
    QByteArray encode() const override;

    static QImage render(int size);
};

} // namespace varnolite::assetgen
