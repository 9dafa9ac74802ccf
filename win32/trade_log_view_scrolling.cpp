// The signal window's trade log on Windows: its scroll bars, which show only while the lines exceed the box, its
// wheel, its caret and its measuring.
#include "win32/screen_context.h"
#include "win32/selected_object.h"
#include "win32/trade_log_view.h"

#include <algorithm>

namespace {

// A scroll bar's figures to read or set: those of `mask`.
SCROLLINFO ScrollInfo(UINT mask) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = mask;
    return info;
}

} // namespace

void TWin32TradeLogView::Wheel(int delta) {
    // Lines per notch as the user set them for every program; a page where the setting says so, none where it is off.
    UINT setting = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &setting, 0);
    const bool byPage = setting == WHEEL_PAGESCROLL;
    model_.Wheel(delta, {byPage ? 0 : ClampToInt(static_cast<long long>(setting)), byPage});
}

void TWin32TradeLogView::Scroll(int bar, WORD request) {
    SCROLLINFO info = ScrollInfo(SIF_ALL);
    GetScrollInfo(window_, bar, &info);
    const int line = bar == SB_VERT ? 1 : kTradeLogHorizontalStep;
    const int page = static_cast<int>(info.nPage);
    long long position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    if (bar == SB_VERT) {
        model_.ScrollTo(position, model_.Left());
    } else {
        model_.ScrollTo(static_cast<long long>(model_.Top()), position);
    }
}

int TWin32TradeLogView::TextWidth(std::u16string_view shown, std::size_t units) const {
    const TScreenContext screen(window_);
    const TSelectedObject font(screen.Get(), look_.Font);
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), reinterpret_cast<const wchar_t*>(shown.data()),
                          ClampToInt(static_cast<long long>(std::min(units, shown.size()))), &size);
    return size.cx;
}

int TWin32TradeLogView::LineHeight() const {
    return lineHeight_;
}

TTradeLogPoint TWin32TradeLogView::InnerSize() const {
    const SIZE client = ClientSize();
    return {client.cx, client.cy};
}

void TWin32TradeLogView::ShowRows(const TTradeLogRows& rows) {
    // No SIF_DISABLENOSCROLL: a bar goes away while everything fits.
    SCROLLINFO vertical = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
    vertical.nMax = rows.Lines == 0 ? 0 : ClampToInt(rows.Lines - 1);
    vertical.nPage = static_cast<UINT>(std::max(0, rows.Page));
    vertical.nPos = ClampToInt(rows.Top);
    SetScrollInfo(window_, SB_VERT, &vertical, TRUE);
}

void TWin32TradeLogView::ShowColumns(const TTradeLogColumns& columns) {
    SCROLLINFO horizontal = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
    horizontal.nMax = columns.Width - 1;
    horizontal.nPage = static_cast<UINT>(std::max(0, columns.Room));
    horizontal.nPos = columns.Left;
    SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
}

void TWin32TradeLogView::Repaint() {
    InvalidateRect(window_, nullptr, FALSE);
}

void TWin32TradeLogView::PlaceCaret(const TTradeLogCaret& caret) {
    if (focused_) {
        SetCaretPos(caret.X, caret.Y);
    }
}
