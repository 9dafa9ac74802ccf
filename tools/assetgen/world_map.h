// A stylised world map: coarse outlines of the land masses, projected onto a picture's pixels.
#pragma once

#include <QPainterPath>
#include <QPointF>

namespace varnolite::assetgen {

// Plate carrée projection: equal steps of longitude and latitude map to equal steps of pixels.
class TWorldMap {
public:
    // westLongitude lands on x = left and northLatitude on y = top, pixelsPerDegree apart.
    TWorldMap(double left, double top, double westLongitude, double northLatitude, double pixelsPerDegree);

    QPointF Project(double longitude, double latitude) const;

    // Every land mass as one closed sub-path, in picture pixels.
    const QPainterPath& Land() const { return land_; }

private:
    double left_;
    double top_;
    double westLongitude_;
    double northLatitude_;
    double pixelsPerDegree_;
    QPainterPath land_;
};

} // namespace varnolite::assetgen
