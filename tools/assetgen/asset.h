// One generated asset: where it goes in the assets folder and the exact bytes it holds.
#pragma once

#include <QByteArray>
#include <QString>

namespace varnolite::assetgen {

// A file the generator writes; the same generator always gives the same bytes.
class TAsset {
public:
    virtual ~TAsset() = default;

    // Path of the file relative to the assets folder, with forward slashes.
    virtual QString RelativePath() const = 0;

    // The complete file contents.
    virtual QByteArray Encode() const = 0;
};

} // namespace varnolite::assetgen
