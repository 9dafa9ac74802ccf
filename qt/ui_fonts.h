// The font families of the two windows.
#pragma once

#include "flow/layout_table.h"

#include <QFont>

// A font of the role's family at a pixel size (an em height in pixels), bold or not. A pixel size of 0 keeps the
// role's own size (kDialogDefaultPoints for the dialog default). Where the Windows families are missing, "Open Sans"
// stands in.
QFont UiFont(TFontRole role, int pixelSize, bool bold);
