// A Windows icon file (.ico) of 24-bit images, each with a 1-bit mask that marks every pixel opaque.
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace varnolite::assetgen {

// Written by hand because the icon must hold exactly these images in exactly this form.
class TIconFile {
public:
    // Adds one square image of at most 255 pixels; its alpha is ignored, the icon is fully opaque.
    void Add(const QImage& image);

    QByteArray Encode() const;

private:
    static QByteArray Bitmap(const QImage& image);

    std::vector<QImage> images_;
};

} // namespace varnolite::assetgen
