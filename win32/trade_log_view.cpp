// The signal window's trade log on Windows: a read-only, selectable child window that draws only the lines in sight.
#include "win32/trade_log_view.h"

#include "flow/text_cut.h"
#include "win32/memory_context.h"
#include "win32/screen_context.h"
#include "win32/selected_object.h"
#include "win32/system_call_barrier.h"
#include "win32/wide_text.h"
#include "win32/window_object.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>
#include <windowsx.h>

namespace {

constexpr wchar_t kViewClass[] = L"VarnoliteTradeLog";
bool Pressed(int key) {
    return GetKeyState(key) < 0;
}

// The width in pixels of the first `units` units of `text` in the font selected into `dc`.
int Width(HDC dc, const std::wstring& text, std::size_t units) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), ClampToInt(static_cast<long long>(std::min(units, text.size()))), &size);
    return size.cx;
}

void RegisterViewClass(WNDPROC windowProc) {
    static const bool registered = [windowProc] {
        WNDCLASSEXW viewClass{};
        viewClass.cbSize = sizeof(viewClass);
        viewClass.lpfnWndProc = windowProc;
        viewClass.hInstance = GetModuleHandleW(nullptr);
        viewClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        viewClass.lpszClassName = kViewClass;
        return RegisterClassExW(&viewClass) != 0;
    }();
    (void)registered;
}

// A device context of the view with its font, for measuring outside painting.
class TMeasuringDc {
public:
    TMeasuringDc(HWND window, HFONT font) : dc_(window), font_(dc_.Get(), font) {}
    HDC Get() const { return dc_.Get(); }

private:
    TScreenContext dc_;
    TSelectedObject font_;
};

} // namespace

TWin32TradeLogView::TWin32TradeLogView(HWND parent, int id, const RECT& place, const TLook& look)
    : look_(look), fill_(CreateSolidBrush(look.Fill)) {
    RegisterViewClass(WindowProc);
    CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        return;
    }
    TMeasuringDc dc(window_, look_.Font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    lineHeight_ = std::max<int>(1, metrics.tmHeight);
    UpdateScrollBars();
}

TWin32TradeLogView::~TWin32TradeLogView() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void TWin32TradeLogView::SetLines(TTextLines lines) {
    lines_ = std::move(lines);
    anchor_ = {};
    end_ = {};
    selecting_ = false;
    top_ = 0;
    left_ = 0;
    widestShown_ = 0;
    if (window_ != nullptr) {
        UpdateScrollBars();
        InvalidateRect(window_, nullptr, FALSE);
        PlaceCaret();
    }
}

void TWin32TradeLogView::Show(bool shown) {
    ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

std::u16string TWin32TradeLogView::Text() const {
    return TextBetween(lines_, {}, EndOfLines(lines_), u"\r\n");
}

std::u16string TWin32TradeLogView::SelectedText() const {
    return TextBetween(lines_, std::min(anchor_, end_), std::max(anchor_, end_), u"\r\n");
}

void TWin32TradeLogView::Copy() const {
    if (anchor_ == end_ || !OpenClipboard(window_)) {
        return;
    }
    const std::u16string text = SelectedText();
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        EmptyClipboard();
        // The clipboard owns the memory once it has taken it.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

LRESULT CALLBACK TWin32TradeLogView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject(window, message, lParam, &TWin32TradeLogView::window_);
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return CallFromSystem([&] { return self->Handle(message, wParam, lParam); });
}

LRESULT TWin32TradeLogView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // The arrows and the letters of Ctrl+A and Ctrl+C come here; Tab and Escape stay with the dialog manager.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_GETTEXTLENGTH:
        return ClampToInt(static_cast<long long>(LengthBetween(lines_, {}, EndOfLines(lines_), 2)));
    case WM_GETTEXT:
        return CopyText(reinterpret_cast<wchar_t*>(lParam), wParam);
    case WM_SETTEXT:
        return FALSE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(message == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wParam) : nullptr);
        return 0;
    case WM_SIZE:
        UpdateScrollBars();
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        Scroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        MouseDown(lParam, (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_MOUSEMOVE:
        if (selecting_ && (wParam & MK_LBUTTON) != 0) {
            MouseMove(lParam);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (selecting_) {
            selecting_ = false;
            ReleaseCapture();
        }
        return 0;
    case WM_SETFOCUS:
        // Taking the focus selects nothing: the caret stays where it was.
        focused_ = true;
        CreateCaret(window_, nullptr, 1, lineHeight_);
        PlaceCaret();
        ShowCaret(window_);
        return 0;
    case WM_KILLFOCUS:
        focused_ = false;
        DestroyCaret();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TWin32TradeLogView::Paint(HDC target) {
    PAINTSTRUCT paint{};
    HDC screen = target != nullptr ? target : BeginPaint(window_, &paint);
    const SIZE client = ClientSize();
    if (client.cx > 0 && client.cy > 0) {
        // Drawn off screen first, so that a scroll or a new selection never flickers.
        TGdiObject<HBITMAP> buffer(CreateCompatibleBitmap(screen, client.cx, client.cy));
        const TMemoryContext memory(screen);
        HDC canvas = memory.Get();
        {
            TSelectedObject bitmap(canvas, buffer.Get());
            TSelectedObject font(canvas, look_.Font);
            const RECT whole{0, 0, client.cx, client.cy};
            FillRect(canvas, &whole, fill_.Get());
            std::size_t line = top_;
            for (int top = kTradeLogTextMargin; line < lines_.size() && top < client.cy; ++line, top += lineHeight_) {
                DrawLine(canvas, line, top);
            }
            BitBlt(screen, 0, 0, client.cx, client.cy, canvas, 0, 0, SRCCOPY);
        }
    }
    if (target == nullptr) {
        EndPaint(window_, &paint);
    }
}

void TWin32TradeLogView::DrawLine(HDC dc, std::size_t line, int top) const {
    const std::wstring shown = ShownText(line);
    const std::u16string_view text = lines_[line];
    const TTextPosition start = std::min(anchor_, end_);
    const TTextPosition stop = std::max(anchor_, end_);
    std::size_t from = shown.size();
    std::size_t to = shown.size();
    if (start != stop && line >= start.Line && line <= stop.Line) {
        from = ShownColumn(text, line == start.Line ? start.Column : 0);
        to = ShownColumn(text, line == stop.Line ? stop.Column : text.size());
    }
    // Three runs: before the selection, the selection, after it.
    const std::size_t ends[] = {from, to, shown.size()};
    int x = TextLeft();
    std::size_t begin = 0;
    for (int run = 0; run < 3; ++run) {
        const bool selected = run == 1;
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : look_.Text);
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetBkMode(dc, selected ? OPAQUE : TRANSPARENT);
        const std::size_t end = std::max(begin, ends[run]);
        TextOutW(dc, x, top, shown.c_str() + begin, ClampToInt(static_cast<long long>(end - begin)));
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str() + begin, ClampToInt(static_cast<long long>(end - begin)), &size);
        x += size.cx;
        begin = end;
    }
    if (start != stop && line >= start.Line && line < stop.Line) {
        // The line break is selected as well: a space's width of highlight after the text, as text editors show it.
        SIZE space{};
        GetTextExtentPoint32W(dc, L" ", 1, &space);
        const RECT lineBreak{x, top, x + space.cx, top + lineHeight_};
        FillRect(dc, &lineBreak, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
}

int TWin32TradeLogView::TextLeft() const {
    return kTradeLogTextMargin - left_;
}

SIZE TWin32TradeLogView::ClientSize() const {
    RECT client{};
    GetClientRect(window_, &client);
    return {client.right - client.left, client.bottom - client.top};
}

int TWin32TradeLogView::LinesInSight() const {
    return WholeLinesInSight(ClientSize().cy, lineHeight_);
}

std::wstring TWin32TradeLogView::ShownText(std::size_t line) const {
    return ToWide(CutWithEllipsis(lines_[line], kLongestTradeLogLine));
}

int TWin32TradeLogView::ShownWidth(std::size_t line, std::size_t units) const {
    TMeasuringDc dc(window_, look_.Font);
    return Width(dc.Get(), ShownText(line), units);
}

TTextPosition TWin32TradeLogView::PositionAt(POINT point) const {
    if (lines_.empty()) {
        return {};
    }
    const int offset = point.y - kTradeLogTextMargin;
    const long long row = offset >= 0 ? offset / lineHeight_ : -((lineHeight_ - 1 - offset) / lineHeight_);
    const long long line = static_cast<long long>(top_) + row;
    if (line < 0) {
        return {};
    }
    if (static_cast<unsigned long long>(line) >= lines_.size()) {
        return EndOfLines(lines_);
    }
    const auto index = static_cast<std::size_t>(line);
    const std::wstring shown = ShownText(index);
    std::vector<int> rights(shown.size() + 1);
    TMeasuringDc dc(window_, look_.Font);
    SIZE size{};
    GetTextExtentExPointW(dc.Get(), shown.c_str(), ClampToInt(static_cast<long long>(shown.size())), 0, nullptr,
                          rights.data(), &size);
    // The place nearest the point: past a character's middle is after it.
    const int x = point.x - TextLeft();
    std::size_t column = 0;
    int left = 0;
    while (column < shown.size() && x > (left + rights[column]) / 2) {
        left = rights[column];
        ++column;
    }
    return {index, LineColumn(lines_[index], column)};
}

void TWin32TradeLogView::KeyDown(WPARAM key) {
    const bool control = Pressed(VK_CONTROL);
    if (control && (key == 'C' || key == VK_INSERT)) {
        Copy();
    } else if (control && key == 'A') {
        anchor_ = {};
        MoveEnd(EndOfLines(lines_), true);
    } else if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_PRIOR ||
               key == VK_NEXT || key == VK_HOME || key == VK_END) {
        const std::map<WPARAM, TCaretStep> steps{{VK_LEFT, TCaretStep::Left},
                                                 {VK_RIGHT, TCaretStep::Right},
                                                 {VK_UP, TCaretStep::Up},
                                                 {VK_DOWN, TCaretStep::Down},
                                                 {VK_PRIOR, TCaretStep::PageUp},
                                                 {VK_NEXT, TCaretStep::PageDown},
                                                 {VK_HOME, control ? TCaretStep::TextStart : TCaretStep::LineStart},
                                                 {VK_END, control ? TCaretStep::TextEnd : TCaretStep::LineEnd}};
        MoveEnd(Stepped(lines_, end_, steps.at(key), static_cast<std::size_t>(LinesInSight())), Pressed(VK_SHIFT));
    }
}

void TWin32TradeLogView::MoveEnd(TTextPosition end, bool extend) {
    end_ = end;
    if (!extend) {
        anchor_ = end_;
    }
    ScrollIntoSight(end_);
    InvalidateRect(window_, nullptr, FALSE);
    PlaceCaret();
}

void TWin32TradeLogView::MouseDown(LPARAM where, bool extend) {
    SetFocus(window_);
    SetCapture(window_);
    selecting_ = true;
    MoveEnd(PositionAt({GET_X_LPARAM(where), GET_Y_LPARAM(where)}), extend);
}

void TWin32TradeLogView::MouseMove(LPARAM where) {
    // Dragging past an edge scrolls one step a move, so that the selection can reach lines out of sight.
    const POINT point{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    const SIZE client = ClientSize();
    const long long down = point.y < 0 ? -1 : (point.y >= client.cy ? 1 : 0);
    const int right = point.x < 0 ? -kTradeLogHorizontalStep : (point.x >= client.cx ? kTradeLogHorizontalStep : 0);
    ScrollTo(static_cast<long long>(top_) + down, left_ + right);
    end_ = PositionAt(point);
    InvalidateRect(window_, nullptr, FALSE);
    PlaceCaret();
}

LRESULT TWin32TradeLogView::CopyText(wchar_t* buffer, std::size_t room) const {
    if (buffer == nullptr || room == 0) {
        return 0;
    }
    // Written straight into the caller's buffer: the text of a long log is never built as a whole.
    std::size_t written = 0;
    const auto append = [&](std::u16string_view part) {
        const std::size_t units = std::min(part.size(), room - 1 - written);
        std::memcpy(buffer + written, part.data(), units * sizeof(wchar_t));
        written += units;
    };
    VisitBetween(lines_, {}, EndOfLines(lines_), append, [&] { append(u"\r\n"); });
    buffer[written] = L'\0';
    return static_cast<LRESULT>(written);
}
