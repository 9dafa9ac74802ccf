// The product emblem: two dark arches side by side standing on end caps, one red and three grey.
#pragma once

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace varnolite::assetgen {

// Where the emblem's parts lie, in pixels; whole numbers keep the legs and caps on the pixel grid.
struct TEmblemGeometry {
    double Left = 0;        // outer left edge of the first arch
    double Top = 0;         // outer top of both arches
    double Foot = 0;        // where the legs end and the caps begin
    double Leg = 0;         // thickness of a leg and of the bend
    double ArchWidth = 0;   // outer width of one arch
    double Gap = 0;         // space between the two arches
    double CapHeight = 0;   // height of an end cap
    double CapOverhang = 0; // how far a cap sticks out on each side of its leg

    // Hand-fitted geometry for one of the icon sizes (16, 24, 32, 48, 64, 128, 256), so every size stays crisp.
    static TEmblemGeometry ForIconSize(int size);

    // The emblem's outer bounds, caps included.
    QRectF Bounds() const;
};

// Paints the emblem either in flat colours (small sizes) or shaded with gradients and a gloss (large sizes).
class TEmblem {
public:
    explicit TEmblem(const TEmblemGeometry& geometry) : geometry_(geometry) {}

    void Paint(QPainter& painter, bool shaded) const;

private:
    QPainterPath ArchPath(double left) const;
    QRectF CapRect(int index) const;
    void PaintArches(QPainter& painter, bool shaded) const;
    void PaintCaps(QPainter& painter, bool shaded) const;

    TEmblemGeometry geometry_;
};

} // namespace varnolite::assetgen
