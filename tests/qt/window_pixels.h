// Pixel helpers for checks on a grab of a window.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

// The window's face as it would be drawn now.
QImage Grab(QWidget& window);

// The smallest rectangle holding every pixel in which the two images differ; empty when they are equal.
QRect DifferingArea(const QImage& before, const QImage& after);

// Whether `part` of `face` holds exactly the pixels of `picture`.
bool ShowsPicture(const QImage& face, const QRect& part, const QImage& picture);
