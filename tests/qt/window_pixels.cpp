// Pixel helpers for checks on a grab of a window.
#include "tests/qt/window_pixels.h"

// Turns a widget into an image and compares images pixel by pixel, with grabs and pictures brought
// to one format so that equal colours compare equal.
QImage Grab(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect DifferingArea(const QImage& before, const QImage& after) {
    QRect area;
    // Runs over the bounds of `before`, so `after` must be at least as large.
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                // Differences at (2, 3) and (5, 3) unite to a rectangle 4 wide and 1 high.
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

bool ShowsPicture(const QImage& face, const QRect& part, const QImage& picture) {
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    // Differing sizes never match, which also keeps the loops inside `expected`.
    if (expected.size() != part.size()) {
        return false;
    }
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            if (face.pixel(part.x() + x, part.y() + y) != expected.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}
