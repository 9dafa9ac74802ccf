// The outline of a hand reaching up with its index finger stretched out, seen from the back, forearm below.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <array>
#include <initializer_list>

namespace varnolite::assetgen {

// Built from smooth shapes in the hand's own frame (wrist at the origin, fingers pointing up) and then placed.
class TReachingHand {
public:
    // wrist: centre of the wrist in the picture; leanDegrees: clockwise lean; scale: size against the model.
    TReachingHand(const QPointF& wrist, double leanDegrees, double scale);

    // The whole silhouette, forearm included, in picture pixels.
    QPainterPath Outline() const;

    // Outlines of the fingers and the thumb alone, for the light along their edges.
    QPainterPath Digits() const;

    // Short curved lines across the fingers where their joints bend, in picture pixels.
    QPainterPath Creases() const;

    // Tip of the stretched index finger, in picture pixels.
    QPointF Fingertip() const;

private:
    struct TDigit {
        QPointF Base;
        double LeanDegrees;
        double Length;
        double BaseWidth;
        double TipWidth;
    };

    static const std::array<TDigit, 4>& Fingers();
    static const TDigit kThumbBase;

    static QPainterPath SmoothClosed(std::initializer_list<QPointF> corners);
    static QPainterPath TaperedDigit(const TDigit& digit);
    static QPointF DigitEnd(const TDigit& digit);

    QTransform place_;
};

} // namespace varnolite::assetgen
