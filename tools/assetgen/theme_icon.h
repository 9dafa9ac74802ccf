// The program icon as the desktop's icon theme takes it: one PNG per size, the same pictures as the icon file's.
#pragma once

#include "asset.h"

namespace varnolite::assetgen {

// Written as icons/hicolor/<size>x<size>/apps/varnolite.png; the install step gives it the application id as name.
class ThemeIcon : public Asset {
public:
    // Every size the icon theme gets: the icon file's five and two larger ones for launchers and software centres.
    static constexpr int sizes[] = {16, 24, 32, 48, 64, 128, 256};

    explicit ThemeIcon(int size) : size_(size) {}

    QString relativePath() const override;
    QByteArray encode() const override;

private:
    int size_;
};

} // namespace varnolite::assetgen
