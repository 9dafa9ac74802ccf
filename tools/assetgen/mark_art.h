// The criterion marks: a glossy green disc with a white tick (met) or a red one with a white slanted X (not met).
#pragma once

#include "tools/assetgen/asset.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>

namespace varnolite::assetgen {

// Drawn on the criteria boxes' own blue, so a shown mark blends into its box.
class TMarkArt : public TAsset {
public:
    enum class TKind { Tick, Cross };

    explicit TMarkArt(TKind kind) : kind_(kind) {}

    QString RelativePath() const override;
    QByteArray Encode() const override;

    QImage Render() const;

private:
    struct TPalette {
        QColor Light;
        QColor Body;
        QColor Edge;
    };

    TPalette Palette() const;
    QPainterPath Symbol() const;

    TKind kind_;
};

} // namespace varnolite::assetgen
