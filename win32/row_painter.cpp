// The painting of the layout rows that the windows draw themselves.
#include "win32/row_painter.h"

#include "win32/gdi_object.h"
#include "win32/layout_types.h"
#include "win32/memory_context.h"
#include "win32/selected_object.h"
#include "win32/wide_text.h"

#include <algorithm>

namespace {

void PaintFramedBox(HDC dc, const RECT& place, TColour border) {
    TGdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(border)));
    FrameRect(dc, &place, brush.Get());
}

void PaintPanel(HDC dc, const RECT& place) {
    TGdiObject<HBRUSH> fill(CreateSolidBrush(ToColorRef(kPanelFill)));
    FillRect(dc, &place, fill.Get());
    PaintFramedBox(dc, place, kPanelBorder);
}

// The text's layout for DrawText; a middle-aligned wrapping text also needs its top moved (CentreWrappedText).
UINT TextFormat(const TControlLayout& row) {
    UINT format = DT_NOPREFIX;
    if (row.Kind == TControlKind::WrappingText) {
        return format | DT_WORDBREAK;
    }
    if (row.Kind == TControlKind::AutoSizeLabel) {
        // The label fits itself to its text and so starts at its top-left corner whatever its alignment.
        return format | DT_SINGLELINE | DT_LEFT | DT_TOP;
    }
    format |= DT_SINGLELINE;
    format |= row.HorizontalAlignment == THorizontalAlignment::Centre ? DT_CENTER : DT_LEFT;
    format |= row.VerticalAlignment == TVerticalAlignment::Middle ? DT_VCENTER : DT_TOP;
    return format;
}

// Word-wrapped text is centred by hand: the system centres single lines only.
void CentreWrappedText(HDC dc, const std::wstring& text, UINT format, const RECT& place, RECT& box) {
    RECT measured = place;
    DrawTextW(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
    box.top += (place.bottom - place.top - (measured.bottom - measured.top)) / 2;
}

} // namespace

void TRowPainter::Paint(HDC dc, const TControlLayout& row, const RECT& place, const std::u16string& text,
                        const TPicture& picture) const {
    switch (row.Kind) {
    case TControlKind::Picture:
    case TControlKind::StretchedPicture:
        PaintPicture(dc, picture, place);
        return;
    case TControlKind::Panel:
        PaintPanel(dc, place);
        return;
    case TControlKind::Memo:
        // The trade log is a control of its own; its thin border is drawn around it.
        PaintFramedBox(dc, place, kMemoBorder);
        return;
    case TControlKind::Label:
    case TControlKind::AutoSizeLabel:
    case TControlKind::WrappingText:
        PaintText(dc, row, ToWide(text), place);
        return;
    default:
        return;
    }
}

void TRowPainter::PaintPicture(HDC dc, const TPicture& picture, const RECT& place) {
    if (!picture.Bitmap) {
        return;
    }
    const TMemoryContext source(dc);
    const TSelectedObject selected(source.Get(), picture.Bitmap.Get());
    BitBlt(dc, place.left, place.top, std::min<int>(picture.Width, place.right - place.left),
           std::min<int>(picture.Height, place.bottom - place.top), source.Get(), 0, 0, SRCCOPY);
}

void TRowPainter::PaintText(HDC dc, const TControlLayout& row, const std::wstring& text, const RECT& place) const {
    const TSelectedObject font(dc, fonts_.Get(row.FontRole, row.FontPixels, row.Bold));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(row.TextColour));
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, place.left, place.top, place.right, place.bottom);
    const UINT format = TextFormat(row);
    RECT box = place;
    if (row.Kind == TControlKind::WrappingText && row.VerticalAlignment == TVerticalAlignment::Middle) {
        CentreWrappedText(dc, text, format, place, box);
    }
    DrawTextW(dc, text.c_str(), -1, &box, format);
    RestoreDC(dc, saved);
}
