// The criterion marks: a glossy green disc with a white tick (met) or a red one with a white slanted X (not met).
#pragma once

#include "asset.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>

namespace varnolite::assetgen {

// Drawn on the criteria boxes' own blue, so a shown mark blends into its box.
class MarkArt : public Asset {
public:
    enum class Kind { Tick, Cross };

    explicit MarkArt(Kind kind) : kind_(kind) {}

    QString relativePath() const override;
    QByteArray encode() const override;

    QImage render() const;

private:
    struct Palette {
        QColor light;
        QColor body;
        QColor edge;
    };

    Palette palette() const;
    QPainterPath symbol() const;

    Kind kind_;
};

} // namespace varnolite::assetgen
