// Shares of colour kinds within a rectangle of a picture, the common ground of the suite's pixel readings.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// How many pixels of a rectangle fall into each broad colour kind, as fractions of the rectangle.
struct TColourCensus {
    double Green = 0.0;  // green clearly above red and blue
    double Red = 0.0;    // red clearly above green and blue
    double Dark = 0.0;   // near black
    double Bright = 0.0; // near white
    double Ink = 0.0;    // anything from mid grey to black, as small anti-aliased text is drawn
    bool Inside = false; // the rectangle lay within the picture

    // Counts the pixels of `area` in `image`.
    static TColourCensus Of(const QImage& image, const QRect& area);

    QString Text() const;
};
