// The program icon as the desktop's icon theme takes it: one PNG per size, the same pictures as the icon file's.
#pragma once

#include "tools/assetgen/asset.h"

namespace varnolite::assetgen {

// Written as icons/hicolor/<size>x<size>/apps/varnolite.png; the install step gives it the application id as name.
class TThemeIcon : public TAsset {
public:
    // Every size the icon theme gets: the icon file's five and two larger ones for launchers and software centres.
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

    explicit TThemeIcon(int size) : size_(size) {}

    QString RelativePath() const override;
    QByteArray Encode() const override;

private:
    int size_;
};

} // namespace varnolite::assetgen
