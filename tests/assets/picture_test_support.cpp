// Test helpers for the pictures: decoding committed pictures and comparing colours.
#include "tests/assets/picture_test_support.h"

#include "tests/assets/asset_bytes.h"

#include <cstdlib>

namespace varnolite::assettest {

// Brings committed pictures into one pixel format, so that tests read the same channel layout
// whatever the file holds, and gives them measures for comparing colours.
QImage CommittedPicture(const QString& relativePath) {
    return QImage::fromData(CommittedAsset(relativePath)).convertToFormat(QImage::Format_ARGB32);
}

double Luminance(QRgb colour) {
    return 0.2126 * qRed(colour) + 0.7152 * qGreen(colour) + 0.0722 * qBlue(colour);
}

// Alpha is not compared. With a tolerance of 5, channels of 100 and 105 are near, 100 and 106 are
// not.
bool Near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

std::string Hex(QRgb colour) {
    return QColor(colour).name().toStdString();
}

} // namespace varnolite::assettest
