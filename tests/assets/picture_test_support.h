// Test helpers for the pictures: decoding committed pictures and comparing colours.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <ostream>

namespace varnolite::assettest {

// The committed picture decoded, in 32-bit ARGB; null when it cannot be decoded.
QImage CommittedPicture(const QString& relativePath);

// Relative luminance in 0..255 (ITU-R BT.709 weights), for judging contrast.
double Luminance(QRgb colour);

// Whether two colours differ by at most tolerance in every channel.
bool Near(QRgb actual, QRgb expected, int tolerance);

// The pixel's colour as #rrggbb, for failure messages.
std::string Hex(QRgb colour);

} // namespace varnolite::assettest
