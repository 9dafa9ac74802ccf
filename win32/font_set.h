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
    TFontSet();

    // The font of a layout row: its role's family, its em height in pixels and its weight.
    HFONT Get(TFontRole role, int emPixels, bool bold);

    // The signal window's family: "Segoe UI" where the system has it, "Tahoma" otherwise.
    const std::wstring& SignalFamily() const { return signalFamily_; }

private:
    std::wstring signalFamily_;
    std::map<std::tuple<TFontRole, int, bool>, TGdiObject<HFONT>> fonts_;
};
