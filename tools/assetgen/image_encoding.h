// Encoders that turn drawn pictures into the exact file formats the windows load.
#pragma once

#include <QByteArray>
#include <QImage>

namespace varnolite::assetgen {

// 8-bit RGBA PNG at 96 pixels per inch with no text, gamma or colour-profile chunks. Throws when a pixel is not
// opaque, since every picture of the windows must be.
QByteArray EncodeOpaquePng(const QImage& image);

// Baseline JPEG (SOF0) with three components and no chroma subsampling, which Qt's own writer cannot produce.
QByteArray EncodeBaselineJpeg(const QImage& image, int quality);

} // namespace varnolite::assetgen
