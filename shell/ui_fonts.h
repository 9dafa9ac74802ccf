// The font families of the two windows.
#pragma once

#include <QFont>

// Which family a control's font comes from.
enum class TFontRole {
    // The signal window's UI family: "Segoe UI" on Windows, "Open Sans" elsewhere.
    SignalWindow,
    // The password dialog's label family: "Tahoma", or "Open Sans" where it is missing.
    DialogLabel,
    // The password dialog's default: the system's dialog font at 8 pt.
    DialogDefault,
};

// A font of the role's family at a pixel size (an em height in pixels), bold or not. A pixel size of 0 keeps the
// role's own size (8 pt for the dialog default).
QFont UiFont(TFontRole role, int pixelSize, bool bold);
