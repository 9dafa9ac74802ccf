// The outline of a hand reaching up with its index finger stretched out, seen from the back, forearm below.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <array>
#include <initializer_list>

namespace varnolite::assetgen {

// Built from smooth shapes in the hand's own frame (wrist at the origin, fingers pointing up) and then placed.
class ReachingHand {
public:
    // wrist: centre of the wrist in the picture; leanDegrees: clockwise lean; scale: size against the model.
    ReachingHand(const QPointF& wrist, double leanDegrees, double scale);

    // The whole silhouette, forearm included, in picture pixels.
    QPainterPath outline() const;

    // Outlines of the fingers and the thumb alone, for the light along their edges.
    QPainterPath digits() const;

    // Short curved lines across the fingers where their joints bend, in picture pixels.
    QPainterPath creases() const;

    // Tip of the stretched index finger, in picture pixels.
    QPointF fingertip() const;

private:
    struct Digit {
        QPointF base;
        double leanDegrees;
        double length;
        double baseWidth;
        double tipWidth;
    };

    static const std::array<Digit, 4>& fingers();
    static const Digit thumbBase;

    static QPainterPath smoothClosed(std::initializer_list<QPointF> corners);
    static QPainterPath taperedDigit(const Digit& digit);
    static QPointF digitEnd(const Digit& digit);

    QTransform place_;
};

} // namespace varnolite::assetgen
