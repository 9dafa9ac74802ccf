// Drawing helpers shared by the pictures: pixel rectangles, exact gradients, placed text, blur and glow.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace varnolite::assetgen {

// Rectangle covering the pixels left..right, top..bottom (inclusive), as the layouts give them.
QRectF PixelSpan(int left, int top, int right, int bottom);

// A canvas filled with one opaque colour, in the format QPainter draws fastest on.
QImage Canvas(int width, int height, const QColor& fill);

// Colour between a (t = 0) and b (t = 1).
QColor Mix(const QColor& a, const QColor& b, double t);

// Vertical gradient whose first and last pixel rows of the span get exactly the two colours.
QLinearGradient VerticalShade(const QRectF& span, const QColor& top, const QColor& bottom);

// Draws text so that its ink starts at inkLeft and its capitals are centred vertically on centreY.
void DrawTextFromLeft(QPainter& painter, const QFont& font, const QString& text, double inkLeft, double centreY,
                      const QColor& colour);

// Outline of text whose ink starts at the origin's left and top edge.
QPainterPath InkPath(const QFont& font, const QString& text);

// Gaussian-like blur (three box passes) of a premultiplied image; the edges fade to transparent.
QImage Blurred(const QImage& source, int radius);

// A soft glowing point: a bright core and a halo fading to nothing at haloRadius.
void PaintGlowPoint(QPainter& painter, const QPointF& centre, double coreRadius, double haloRadius,
                    const QColor& colour);

} // namespace varnolite::assetgen
