// Shares of colour kinds within a rectangle of a picture, the common ground of the suite's pixel readings.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// How many pixels of a rectangle fall into each broad colour kind, as fractions of the rectangle.
struct ColourCensus {
    double green = 0.0;  // green clearly above red and blue
    double red = 0.0;    // red clearly above green and blue
    double dark = 0.0;   // near black
    double bright = 0.0; // near white
    double ink = 0.0;    // anything from mid grey to black, as small anti-aliased text is drawn
    bool inside = false; // the rectangle lay within the picture

    // Counts the pixels of `area` in `image`.
    static ColourCensus of(const QImage& image, const QRect& area);

    QString text() const;
};
