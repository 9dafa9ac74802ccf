// The fonts of the windows, made once for each family, em height and weight, and kept for the windows' life.
#pragma once

#include "flow/layout_table.h"
#include "win32/gdi_object.h"
#include "win32/windows_api.h"

#include <map>
#include <string>
#include <tuple>

class TFontSet {
public:
    // The font of a layout row: its role's family, its em height in pixels and its weight.
    HFONT Get(TFontRole role, int emPixels, bool bold);

private:
    // The signal window's family: its role's family where the system has it, "Tahoma" otherwise. Looked up at the first
    // font of that family, since the password dialog needs none.
    const std::wstring& SignalFamily();

    std::wstring signalFamily_;
    std::map<std::tuple<TFontRole, int, bool>, TGdiObject<HFONT>> fonts_;
};
