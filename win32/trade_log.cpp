// The signal window's trade log.
#include "win32/trade_log.h"

#include "win32/child_control.h"
#include "win32/layout_types.h"
#include "win32/wide_text.h"
#include "win32/window_frame.h"

// Keeps the trade log in a read-only system edit box. The text goes in whole, either directly or
// joined from lines, and is read back from the control itself, so no second copy is held here. The
// background brush lives as long as this object and is lent out for the box's painting.
TTradeLog::TTradeLog(HWND parent, int id, const TSignalRow& row, TFontSet& fonts)
    : textColour_(ToColorRef(row.Layout->TextColour)), fill_(CreateSolidBrush(ToColorRef(kMemoFill))) {
    const TControlLayout& layout = *row.Layout;
    // The box's thin border is drawn by the window around it.
    const RECT& place = row.Place;
    // A row from 10 to 110 across leaves the box 11 to 109.
    const RECT inside{place.left + 1, place.top + 1, place.right - 1, place.bottom - 1};
    window_ = CreateChildControl(parent, id, L"EDIT", L"",
                                 WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                     ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                                 0, inside, fonts.Get(layout.FontRole, layout.FontPixels, layout.Bold));
    // An empty box needs neither scroll bar; the box shows them again when its lines exceed it.
    ShowScrollBar(window_, SB_BOTH, FALSE);
}

void TTradeLog::Show(bool shown) {
    ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

void TTradeLog::SetText(const std::u16string& text) {
    SetWindowTextW(window_, ToWide(text).c_str());
}

std::u16string TTradeLog::Text() const {
    return FromWide(WindowText(window_));
}

void TTradeLog::SetLines(const TTextLines& lines) {
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes between lines only: "a" and "b" become "a\r\nb", with none at the end.
        if (i > 0) {
            text += u"\r\n";
        }
        text += lines[i];
    }
    SetText(text);
    SendMessageW(window_, EM_SETSEL, 0, 0);
    SendMessageW(window_, EM_SCROLLCARET, 0, 0);
}

HBRUSH TTradeLog::Colour(HDC dc) const {
    SetTextColor(dc, textColour_);
    SetBkColor(dc, ToColorRef(kMemoFill));
    // The brush stays owned by fill_, so the caller must not delete it.
    return fill_.Get();
}
