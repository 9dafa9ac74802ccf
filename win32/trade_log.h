// The signal window's trade log: a read-only multi-line edit box in the layout's colours.
#pragma once

#include "service/text_lines.h"
#include "win32/font_set.h"
#include "win32/gdi_object.h"
#include "win32/signal_rows.h"
#include "win32/windows_api.h"

#include <string>

class TTradeLog {
public:
    // Makes the box, hidden, as a child of `parent` inside the border that the window paints around its row.
    TTradeLog(HWND parent, int id, const TSignalRow& row, TFontSet& fonts);
    TTradeLog(const TTradeLog&) = delete;
    TTradeLog& operator=(const TTradeLog&) = delete;

    HWND Window() const { return window_; }

    void Show(bool shown);
    void SetText(const std::u16string& text);
    std::u16string Text() const;

    // Replaces every line and puts the caret at the start, scrolled to the top, with nothing selected.
    void SetLines(const TTextLines& lines);

    // Sets the box's text colours on `dc` and gives the brush of its background, as the parent answers the box's
    // WM_CTLCOLORSTATIC.
    HBRUSH Colour(HDC dc) const;

private:
    HWND window_ = nullptr;
    COLORREF textColour_;
    TGdiObject<HBRUSH> fill_;
};
