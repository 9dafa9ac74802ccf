// The font families of the two windows.
#include "qt/ui_fonts.h"

#include <QStringList>

namespace {

// Open Sans (package fonts-open-sans) stands in where the Windows families are missing: it is close to them in
// width, so "NO TRADE" at 40 pixels bold stays within the signal label and "Searching ..." on one line.
const QString kFallbackFamily = QStringLiteral("Open Sans");

QStringList FamiliesOf(TFontRole role) {
    QStringList families;
    for (const std::u16string_view family : FontFamilies(role)) {
        if (!family.empty()) {
            families.append(QString::fromUtf16(family.data(), static_cast<qsizetype>(family.size())));
        }
    }
    families.append(kFallbackFamily);
    return families;
}

} // namespace

QFont UiFont(TFontRole role, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(FamiliesOf(role));
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    } else {
        font.setPointSize(kDialogDefaultPoints);
    }
    font.setBold(bold);
    return font;
}
