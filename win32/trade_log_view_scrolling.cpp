// The signal window's trade log on Windows: its scroll bars, which show only while the lines exceed the box, and the
// caret that follows the scrolling.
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
    if (setting == 0) {
        return;
    }
    const long long perNotch = setting == WHEEL_PAGESCROLL ? std::max(1, LinesInSight()) : setting;
    // A turn the other way starts afresh rather than first paying back what the last direction left.
    if ((wheelRest_ > 0 && delta < 0) || (wheelRest_ < 0 && delta > 0)) {
        wheelRest_ = 0;
    }
    wheelRest_ += delta;
    const long long lines = wheelRest_ * perNotch / WHEEL_DELTA;
    if (lines == 0) {
        return;
    }
    wheelRest_ -= static_cast<int>(lines * WHEEL_DELTA / perNotch);
    // The wheel turned away from the user (a positive movement) brings earlier lines into sight.
    ScrollTo(static_cast<long long>(top_) - lines, left_);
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
        ScrollTo(position, left_);
    } else {
        ScrollTo(static_cast<long long>(top_), ClampToInt(position));
    }
}

void TWin32TradeLogView::ScrollTo(long long top, int left) {
    const auto inSight = static_cast<long long>(LinesInSight());
    const long long lastTop = std::max(0LL, static_cast<long long>(lines_.size()) - inSight);
    const auto newTop = static_cast<std::size_t>(std::clamp(top, 0LL, lastTop));
    if (newTop != top_) {
        top_ = newTop;
        SCROLLINFO vertical = ScrollInfo(SIF_POS);
        vertical.nPos = ClampToInt(static_cast<long long>(top_));
        SetScrollInfo(window_, SB_VERT, &vertical, TRUE);
        MeasureLinesInSight();
    }
    const int lastLeft = std::max(0, widestShown_ + 2 * kTradeLogTextMargin - static_cast<int>(ClientSize().cx));
    left = std::clamp(left, 0, lastLeft);
    if (left != left_) {
        left_ = left;
        SCROLLINFO horizontal = ScrollInfo(SIF_POS);
        horizontal.nPos = left_;
        SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
    }
    InvalidateRect(window_, nullptr, FALSE);
    PlaceCaret();
}

void TWin32TradeLogView::ScrollIntoSight(TTextPosition place) {
    const auto inSight = static_cast<std::size_t>(LinesInSight());
    std::size_t top = top_;
    if (place.Line < top) {
        top = place.Line;
    } else if (place.Line >= top + inSight) {
        top = place.Line - inSight + 1;
    }
    ScrollTo(static_cast<long long>(top), left_);
    const int x = ShownWidth(place.Line, ShownColumn(lines_[place.Line], place.Column));
    const int room = ClientSize().cx - 2 * kTradeLogTextMargin;
    widestShown_ = std::max(widestShown_, x);
    MeasureLinesInSight();
    ScrollTo(static_cast<long long>(top_), x < left_ ? x : (x > left_ + room ? x - room : left_));
}

void TWin32TradeLogView::MeasureLinesInSight() {
    const auto inSight = static_cast<std::size_t>(LinesInSight()) + 1;
    for (std::size_t line = top_; line < lines_.size() && line < top_ + inSight; ++line) {
        widestShown_ = std::max(widestShown_, ShownWidth(line, lines_[line].size() + 1));
    }
    // No SIF_DISABLENOSCROLL: the bar goes away while everything fits.
    SCROLLINFO horizontal = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
    horizontal.nMax = widestShown_ + 2 * kTradeLogTextMargin - 1;
    horizontal.nPage = static_cast<UINT>(std::max(0L, ClientSize().cx));
    left_ = std::clamp(left_, 0, std::max(0, horizontal.nMax + 1 - static_cast<int>(horizontal.nPage)));
    horizontal.nPos = left_;
    SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
}

void TWin32TradeLogView::UpdateScrollBars() {
    // Showing or hiding one bar narrows or widens the room of the other, which comes back here through WM_SIZE;
    // the outer call finishes with the last size.
    SCROLLINFO vertical = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
    vertical.nMax = lines_.empty() ? 0 : ClampToInt(static_cast<long long>(lines_.size()) - 1);
    vertical.nPage = static_cast<UINT>(LinesInSight());
    const long long lastTop = std::max(0LL, static_cast<long long>(lines_.size()) - LinesInSight());
    top_ = static_cast<std::size_t>(std::min(static_cast<long long>(top_), lastTop));
    vertical.nPos = ClampToInt(static_cast<long long>(top_));
    SetScrollInfo(window_, SB_VERT, &vertical, TRUE);
    MeasureLinesInSight();
}

void TWin32TradeLogView::PlaceCaret() const {
    if (!focused_ || lines_.empty()) {
        if (focused_) {
            SetCaretPos(TextLeft(), kTradeLogTextMargin);
        }
        return;
    }
    const long long row = static_cast<long long>(end_.Line) - static_cast<long long>(top_);
    const bool inSight = row >= 0 && row <= LinesInSight();
    const int x = ShownWidth(end_.Line, ShownColumn(lines_[end_.Line], end_.Column));
    SetCaretPos(TextLeft() + x, inSight ? kTradeLogTextMargin + ClampToInt(row) * lineHeight_ : -2 * lineHeight_);
}
