// The product emblem: two dark arches side by side standing on end caps, one red and three grey.
#pragma once

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace varnolite::assetgen {

// Where the emblem's parts lie, in pixels; whole numbers keep the legs and caps on the pixel grid.
struct EmblemGeometry {
    double left = 0;        // outer left edge of the first arch
    double top = 0;         // outer top of both arches
    double foot = 0;        // where the legs end and the caps begin
    double leg = 0;         // thickness of a leg and of the bend
    double archWidth = 0;   // outer width of one arch
    double gap = 0;         // space between the two arches
    double capHeight = 0;   // height of an end cap
    double capOverhang = 0; // how far a cap sticks out on each side of its leg

    // Hand-fitted geometry for one of the icon sizes (16, 24, 32, 48, 64, 128, 256), so every size stays crisp.
    static EmblemGeometry forIconSize(int size);

    // The emblem's outer bounds, caps included.
    QRectF bounds() const;
};

// Paints the emblem either in flat colours (small sizes) or shaded with gradients and a gloss (large sizes).
class Emblem {
public:
    explicit Emblem(const EmblemGeometry& geometry) : geometry_(geometry) {}

    void paint(QPainter& painter, bool shaded) const;

private:
    QPainterPath archPath(double left) const;
    QRectF capRect(int index) const;
    void paintArches(QPainter& painter, bool shaded) const;
    void paintCaps(QPainter& painter, bool shaded) const;

    EmblemGeometry geometry_;
};

} // namespace varnolite::assetgen
