// The fonts the art is drawn with, loaded from the files of the Debian font packages by path.
#include "tools/assetgen/font_library.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <stdexcept>

namespace varnolite::assetgen {

namespace {
// Absolute directories with a trailing slash, because the constructor joins them directly to a
// file name and ".ttf".
const QString kOpenSansDir = QStringLiteral("/usr/share/fonts/truetype/open-sans/");
const QString kDejaVuDir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString kOpenSansPackage = QStringLiteral("fonts-open-sans");
const QString kDejaVuPackage = QStringLiteral("fonts-dejavu-core");
} // namespace

// QFontDatabase needs a QGuiApplication, so create one before constructing this class. The fonts
// are registered for the whole process, which is why the object has no fields; ExactFont later
// finds them by family name.
TFontLibrary::TFontLibrary() {
    for (const char* name : {"OpenSans-Regular", "OpenSans-Semibold", "OpenSans-Bold", "OpenSans-ExtraBold"}) {
        Load(kOpenSansDir + QLatin1String(name) + QStringLiteral(".ttf"), kOpenSansPackage);
    }
    for (const char* name : {"DejaVuSansMono", "DejaVuSansMono-Bold"}) {
        Load(kDejaVuDir + QLatin1String(name) + QStringLiteral(".ttf"), kDejaVuPackage);
    }
}

QFont TFontLibrary::Sans(int pixelSize, QFont::Weight weight) const {
    return ExactFont(QStringLiteral("Open Sans"), pixelSize, weight);
}

QFont TFontLibrary::Mono(int pixelSize, bool bold) const {
    // Both weights asked for here have a file in the constructor's second list; a further weight
    // would need its own file there.
    return ExactFont(QStringLiteral("DejaVu Sans Mono"), pixelSize, bold ? QFont::Bold : QFont::Normal);
}

void TFontLibrary::Load(const QString& path, const QString& package) {
    // addApplicationFont returns -1 on failure, so an absent file and an unusable one end in the
    // same message.
    if (!QFile::exists(path) || QFontDatabase::addApplicationFont(path) < 0) {
        throw std::runtime_error(QStringLiteral("font file %1 is missing or unreadable (install the Debian package %2)")
                                     .arg(path, package)
                                     .toStdString());
    }
}

QFont TFontLibrary::ExactFont(const QString& family, int pixelSize, QFont::Weight weight) {
    QFont font(family);
    // A size in pixels, unlike one in points, does not change with the resolution of the device
    // painted on.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // No glyphs borrowed from other fonts and no hinting, so the outlines are the font's own at any position.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontInfo resolved(font);
    // QFont accepts an unknown family or weight without complaint and quietly picks the nearest
    // match. QFontInfo tells what was really matched, so a substitute throws here instead of
    // altering the art.
    if (resolved.family() != family || resolved.weight() != weight) {
        throw std::runtime_error(QStringLiteral("font %1 weight %2 resolves to %3 weight %4")
                                     .arg(family)
                                     .arg(static_cast<int>(weight))
                                     .arg(resolved.family())
                                     .arg(resolved.weight())
                                     .toStdString());
    }
    return font;
}

} // namespace varnolite::assetgen
