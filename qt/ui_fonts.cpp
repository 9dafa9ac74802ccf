// The font families of the two windows.
#include "qt/ui_fonts.h"

#include <QStringList>

namespace {

// Open Sans (package fonts-open-sans) stands in where the Windows families are missing: it is close to them in
// width, so "NO TRADE" at 40 pixels bold stays within the signal label and "Searching ..." on one line.
const QString kFallbackFamily = QStringLiteral("Open Sans");

QStringList FamiliesOf(TFontRole role) {
    switch (role) {
    case TFontRole::SignalWindow:
        return {QStringLiteral("Segoe UI"), kFallbackFamily};
    case TFontRole::DialogLabel:
        return {QStringLiteral("Tahoma"), kFallbackFamily};
    case TFontRole::DialogDefault:
        return {QStringLiteral("MS Shell Dlg 2"), QStringLiteral("MS Sans Serif"), kFallbackFamily};
    }
    return {kFallbackFamily};
}

} // namespace

QFont UiFont(TFontRole role, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(FamiliesOf(role));
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    } else {
        font.setPointSize(8);
    }
    font.setBold(bold);
    return font;
}
