// The painting of the layout rows that the windows draw themselves: pictures, labels and texts, panels and the
// trade log's border.
#pragma once

#include "flow/layout_table.h"
#include "win32/font_set.h"
#include "win32/picture_loader.h"
#include "win32/windows_api.h"

#include <string>

// Paints rows onto a device context in the fonts of one font set. Both windows paint their rows with it, so that a
// picture or a label looks the same wherever it stands.
class TRowPainter {
public:
    explicit TRowPainter(TFontSet& fonts) : fonts_(fonts) {}

    // Paints `row` at `place` as its kind asks: a picture, a text, a panel or the trade log's border. The kinds
    // that are controls of their own paint nothing here.
    void Paint(HDC dc, const TControlLayout& row, const RECT& place, const std::u16string& text,
               const TPicture& picture) const;

    // Copies `picture` at its own size to the top-left corner of `place`, cut to the place; an empty picture draws
    // nothing.
    static void PaintPicture(HDC dc, const TPicture& picture, const RECT& place);

    // Writes `text` in the row's font and colour without a background, within `place`, laid out as the row's kind
    // and alignment say.
    void PaintText(HDC dc, const TControlLayout& row, const std::wstring& text, const RECT& place) const;

private:
    TFontSet& fonts_;
};
