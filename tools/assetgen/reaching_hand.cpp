// The outline of a hand reaching up with its index finger stretched out, seen from the back, forearm below.
#include "tools/assetgen/reaching_hand.h"

#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace varnolite::assetgen {

namespace {

// Model units are pixels at scale 1; y grows downward, so the fingers point towards negative y.
QPointF Direction(double leanDegrees) {
    // The result has length 1, so it can be multiplied by a distance directly. A lean of 0 gives
    // (0, -1), straight up, and 90 gives (1, 0), so positive angles lean to the right.
    const double radians = leanDegrees * std::numbers::pi / 180.0;
    return {std::sin(radians), -std::cos(radians)};
}

// The thumb's outer segment. It leans less than kThumbBase does (-26 against -54), which bends the
// thumb back towards the fingers.
constexpr double kThumbTipLean = -26;
constexpr double kThumbTipLength = 34;
constexpr double kThumbTipWidth = 16;

} // namespace

// Each row holds base point, lean, length, base width and tip width. The index finger must stay
// first, because Fingertip takes the front entry.
const std::array<TReachingHand::TDigit, 4>& TReachingHand::Fingers() {
    static const std::array<TDigit, 4> table = {{
        {{-26, -80}, -7, 82, 19, 15}, // index, stretched out to the point
        {{-4, -84}, 2, 70, 20, 16},   // middle
        {{17, -80}, 9, 60, 18, 15},   // ring
        {{35, -69}, 18, 46, 15, 12},  // little
    }};
    return table;
}

const TReachingHand::TDigit TReachingHand::kThumbBase{{-33, -14}, -54, 50, 25, 21};

// QTransform puts each new step in front of the earlier ones, so a model point is scaled first,
// then turned about the wrist, then moved into the picture. Reordering the calls would turn or
// scale the wrist position as well.
TReachingHand::TReachingHand(const QPointF& wrist, double leanDegrees, double scale) {
    place_.translate(wrist.x(), wrist.y());
    place_.rotate(leanDegrees);
    place_.scale(scale, scale);
}

// The corners are control points: the curve passes through the middle of each edge and only bends
// towards the corners, so the shape comes out smaller than the polygon they form. At least one
// corner is required.
QPainterPath TReachingHand::SmoothClosed(std::initializer_list<QPointF> corners) {
    const std::vector<QPointF> points(corners);
    const std::size_t count = points.size();
    const auto middle = [&](std::size_t i) { return (points[i % count] + points[(i + 1) % count]) / 2; };
    QPainterPath path(middle(0));
    // Running up to i == count wraps around: the last curve bends towards points[0] and ends at
    // middle(0), where the path began.
    for (std::size_t i = 1; i <= count; ++i) {
        path.quadTo(points[i % count], middle(i));
    }
    path.closeSubpath();
    return path;
}

// The outermost point of the rounded tip, not the centre of its circle.
QPointF TReachingHand::DigitEnd(const TDigit& digit) {
    return digit.Base + Direction(digit.LeanDegrees) * digit.Length;
}

QPainterPath TReachingHand::TaperedDigit(const TDigit& digit) {
    const QPointF along = Direction(digit.LeanDegrees);
    const QPointF across(-along.y(), along.x());
    // Set back by the tip's radius so that the round end stops exactly at Length: for the index
    // finger the centre lies at 82 - 7.5 = 74.5, and the circle reaches 82.
    const QPointF tipCentre = digit.Base + along * (digit.Length - digit.TipWidth / 2);
    QPolygonF body;
    body << digit.Base - across * (digit.BaseWidth / 2) << tipCentre - across * (digit.TipWidth / 2)
         << tipCentre + across * (digit.TipWidth / 2) << digit.Base + across * (digit.BaseWidth / 2);
    QPainterPath path;
    path.addPolygon(body);
    path.closeSubpath();
    QPainterPath ends;
    ends.addEllipse(tipCentre, digit.TipWidth / 2, digit.TipWidth / 2);
    ends.addEllipse(digit.Base, digit.BaseWidth / 2, digit.BaseWidth / 2);
    return path.united(ends);
}

QPainterPath TReachingHand::Digits() const {
    QPainterPath all;
    for (const TDigit& finger : Fingers()) {
        all = all.united(TaperedDigit(finger));
    }
    all = all.united(TaperedDigit(kThumbBase));
    // The centre of the base segment's tip circle, 50 - 10.5 = 39.5 along it. The outer segment
    // starts there with the same width, so the two circles coincide and the joint shows no step.
    const QPointF knuckle = DigitEnd(kThumbBase) - Direction(kThumbBase.LeanDegrees) * (kThumbBase.TipWidth / 2);
    all = all.united(TaperedDigit({knuckle, kThumbTipLean, kThumbTipLength, kThumbBase.TipWidth, kThumbTipWidth}));
    return place_.map(all);
}

QPainterPath TReachingHand::Outline() const {
    const QPainterPath palm = SmoothClosed({{-27, 4},
                                            {27, 4},
                                            {38, -30},
                                            {44, -68},
                                            {38, -84},
                                            {14, -92},
                                            {-10, -94},
                                            {-36, -86},
                                            {-44, -58},
                                            {-38, -26}});
    const QPainterPath forearm = SmoothClosed({{-31, -16}, {-37, 30}, {-50, 200}, {52, 200}, {37, 30}, {31, -16}});
    // Digits() already returns picture pixels, so only the palm and forearm are mapped here;
    // mapping the whole union would place the digits twice.
    return place_.map(palm.united(forearm)).united(Digits()).simplified();
}

QPainterPath TReachingHand::Creases() const {
    QPainterPath lines;
    for (const TDigit& finger : Fingers()) {
        const QPointF along = Direction(finger.LeanDegrees);
        const QPointF across(-along.y(), along.x());
        for (const double share : {0.42, 0.7}) {
            const QPointF middle = finger.Base + along * (finger.Length * share);
            // The finger's width at this point, interpolated from base to tip, times 0.3 to each
            // side, so a crease covers 60% of it and stops short of the edges. The index finger at
            // 0.42 gives 17.32 * 0.3, about 5.2.
            const double halfWidth = (finger.BaseWidth + (finger.TipWidth - finger.BaseWidth) * share) * 0.3;
            lines.moveTo(middle - across * halfWidth);
            // The control point lies 1.5 units towards the tip, which bows the middle of the line
            // by half of that, 0.75 units before scaling.
            lines.quadTo(middle + along * 1.5, middle + across * halfWidth);
        }
    }
    return place_.map(lines);
}

QPointF TReachingHand::Fingertip() const {
    return place_.map(DigitEnd(Fingers().front()));
}

} // namespace varnolite::assetgen
