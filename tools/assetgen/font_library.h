// The fonts the art is drawn with, loaded from the files of the Debian font packages by path.
#pragma once

#include <QFont>
#include <QString>

namespace varnolite::assetgen {

// Loads every font file the art needs; a missing file or a font that would be substituted is an error, so the art
// never silently changes with the fonts installed on the machine.
class TFontLibrary {
public:
    // Throws std::runtime_error naming the missing file and the package that brings it.
    TFontLibrary();

    // Open Sans at a pixel size and weight (Normal, DemiBold, Bold or ExtraBold).
    QFont Sans(int pixelSize, QFont::Weight weight) const;

    // DejaVu Sans Mono at a pixel size.
    QFont Mono(int pixelSize, bool bold) const;

private:
    static void Load(const QString& path, const QString& package);
    static QFont ExactFont(const QString& family, int pixelSize, QFont::Weight weight);
};

} // namespace varnolite::assetgen
