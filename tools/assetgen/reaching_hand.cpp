// The outline of a hand reaching up with its index finger stretched out, seen from the back, forearm below.
#include "reaching_hand.h"

#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace varnolite::assetgen {

namespace {

// Model units are pixels at scale 1; y grows downward, so the fingers point towards negative y.
QPointF direction(double leanDegrees) {
    const double radians = leanDegrees * std::numbers::pi / 180.0;
    return {std::sin(radians), -std::cos(radians)};
}

constexpr double thumbTipLean = -26;
constexpr double thumbTipLength = 34;
constexpr double thumbTipWidth = 16;

} // namespace

const std::array<ReachingHand::Digit, 4>& ReachingHand::fingers() {
    static const std::array<Digit, 4> table = {{
        {{-26, -80}, -7, 82, 19, 15}, // index, stretched out to the point
        {{-4, -84}, 2, 70, 20, 16},   // middle
        {{17, -80}, 9, 60, 18, 15},   // ring
        {{35, -69}, 18, 46, 15, 12},  // little
    }};
    return table;
}

const ReachingHand::Digit ReachingHand::thumbBase{{-33, -14}, -54, 50, 25, 21};

ReachingHand::ReachingHand(const QPointF& wrist, double leanDegrees, double scale) {
    place_.translate(wrist.x(), wrist.y());
    place_.rotate(leanDegrees);
    place_.scale(scale, scale);
}

QPainterPath ReachingHand::smoothClosed(std::initializer_list<QPointF> corners) {
    const std::vector<QPointF> points(corners);
    const std::size_t count = points.size();
    const auto middle = [&](std::size_t i) { return (points[i % count] + points[(i + 1) % count]) / 2; };
    QPainterPath path(middle(0));
    for (std::size_t i = 1; i <= count; ++i) {
        path.quadTo(points[i % count], middle(i));
    }
    path.closeSubpath();
    return path;
}

QPointF ReachingHand::digitEnd(const Digit& digit) {
    return digit.base + direction(digit.leanDegrees) * digit.length;
}

QPainterPath ReachingHand::taperedDigit(const Digit& digit) {
    const QPointF along = direction(digit.leanDegrees);
    const QPointF across(-along.y(), along.x());
    const QPointF tipCentre = digit.base + along * (digit.length - digit.tipWidth / 2);
    QPolygonF body;
    body << digit.base - across * (digit.baseWidth / 2) << tipCentre - across * (digit.tipWidth / 2)
         << tipCentre + across * (digit.tipWidth / 2) << digit.base + across * (digit.baseWidth / 2);
    QPainterPath path;
    path.addPolygon(body);
    path.closeSubpath();
    QPainterPath ends;
    ends.addEllipse(tipCentre, digit.tipWidth / 2, digit.tipWidth / 2);
    ends.addEllipse(digit.base, digit.baseWidth / 2, digit.baseWidth / 2);
    return path.united(ends);
}

QPainterPath ReachingHand::digits() const {
    QPainterPath all;
    for (const Digit& finger : fingers()) {
        all = all.united(taperedDigit(finger));
    }
    all = all.united(taperedDigit(thumbBase));
    const QPointF knuckle = digitEnd(thumbBase) - direction(thumbBase.leanDegrees) * (thumbBase.tipWidth / 2);
    all = all.united(taperedDigit({knuckle, thumbTipLean, thumbTipLength, thumbBase.tipWidth, thumbTipWidth}));
    return place_.map(all);
}

QPainterPath ReachingHand::outline() const {
    const QPainterPath palm = smoothClosed({{-27, 4},
                                            {27, 4},
                                            {38, -30},
                                            {44, -68},
                                            {38, -84},
                                            {14, -92},
                                            {-10, -94},
                                            {-36, -86},
                                            {-44, -58},
                                            {-38, -26}});
    const QPainterPath forearm = smoothClosed({{-31, -16}, {-37, 30}, {-50, 200}, {52, 200}, {37, 30}, {31, -16}});
    return place_.map(palm.united(forearm)).united(digits()).simplified();
}

QPainterPath ReachingHand::creases() const {
    QPainterPath lines;
    for (const Digit& finger : fingers()) {
        const QPointF along = direction(finger.leanDegrees);
        const QPointF across(-along.y(), along.x());
        for (const double share : {0.42, 0.7}) {
            const QPointF middle = finger.base + along * (finger.length * share);
            const double halfWidth = (finger.baseWidth + (finger.tipWidth - finger.baseWidth) * share) * 0.3;
            lines.moveTo(middle - across * halfWidth);
            lines.quadTo(middle + along * 1.5, middle + across * halfWidth);
        }
    }
    return place_.map(lines);
}

QPointF ReachingHand::fingertip() const {
    return place_.map(digitEnd(fingers().front()));
}

} // namespace varnolite::assetgen
