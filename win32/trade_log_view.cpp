// The signal window's trade log on Windows: a read-only, selectable child window that draws only the lines in sight.
#include "win32/trade_log_view.h"

#include "win32/memory_context.h"
#include "win32/screen_context.h"
#include "win32/selected_object.h"
#include "win32/system_call_barrier.h"
#include "win32/window_object.h"

#include <algorithm>
#include <cstring>
#include <windowsx.h>

namespace {

// Shows the trade log in a window of its own class, with the lines, caret and selection kept by
// model_. WindowProc finds the object behind the window and passes each message to Handle, which
// turns keys, mouse and scrolling into calls on the model. The model draws back through a
// TGdiCanvas during Paint. The constructor has to create the window and measure the font before
// the model can lay anything out, and window_ is null again once the window is gone.
constexpr wchar_t kViewClass[] = L"VarnoliteTradeLog";

bool Pressed(int key) {
    // The high bit of the state means the key is down, and in a signed SHORT that makes the value
    // negative.
    return GetKeyState(key) < 0;
}

const wchar_t* WideUnits(std::u16string_view text) {
    // Works because wchar_t is a 16-bit UTF-16 unit on Windows, the same size as char16_t.
    return reinterpret_cast<const wchar_t*>(text.data());
}

void RegisterViewClass(WNDPROC windowProc) {
    // The static makes the registration run once per process, at the first view; later views reuse
    // the class.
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
    // The context must be declared before the font selection, so that the old font is put back
    // before the context is released.
    TScreenContext dc_;
    TSelectedObject font_;
};

// Draws the runs of one painting into a device context with the view's font selected.
class TGdiCanvas : public TTradeLogCanvas {
public:
    TGdiCanvas(HDC dc, COLORREF text, int lineHeight) : dc_(dc), text_(text), lineHeight_(lineHeight) {}

    void DrawRun(int x, int top, std::u16string_view run, bool selected) override {
        SetTextColor(dc_, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_);
        SetBkColor(dc_, GetSysColor(COLOR_HIGHLIGHT));
        SetBkMode(dc_, selected ? OPAQUE : TRANSPARENT);
        TextOutW(dc_, x, top, WideUnits(run), ClampToInt(static_cast<long long>(run.size())));
    }

    void FillSelected(int x, int top, int width) override {
        // FillRect leaves out the right and bottom edges, so the area is exactly `width` by
        // lineHeight_ pixels.
        const RECT area{x, top, x + width, top + lineHeight_};
        FillRect(dc_, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
    }

private:
    HDC dc_;
    COLORREF text_;
    int lineHeight_;
};

// The keys the trade log answers: with Ctrl, the letters (and Insert, which copies as well) select all and copy; with
// or without it, the keys that move the caret.
constexpr TTradeLogKeyCode<WPARAM> kControlKeys[] = {
    {'C', TTradeLogKey::Copy}, {VK_INSERT, TTradeLogKey::Copy}, {'A', TTradeLogKey::SelectAll}};
constexpr TTradeLogKeyCode<WPARAM> kMovingKeys[] = {{VK_LEFT, TTradeLogKey::Left},    {VK_RIGHT, TTradeLogKey::Right},
                                                    {VK_UP, TTradeLogKey::Up},        {VK_DOWN, TTradeLogKey::Down},
                                                    {VK_PRIOR, TTradeLogKey::PageUp}, {VK_NEXT, TTradeLogKey::PageDown},
                                                    {VK_HOME, TTradeLogKey::Home},    {VK_END, TTradeLogKey::End}};

} // namespace

TWin32TradeLogView::TWin32TradeLogView(HWND parent, int id, const RECT& place, const TLook& look)
    : look_(look), fill_(CreateSolidBrush(look.Fill)), model_(*this, u"\r\n") {
    RegisterViewClass(WindowProc);
    // The object travels as the creation parameter, and window_ is set through WindowProc while
    // this call runs. That is why window_, not the return value, is tested next.
    CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        return;
    }
    TMeasuringDc dc(window_, look_.Font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    // At least 1, so that the height stays usable even if the metrics could not be read and
    // tmHeight is still 0.
    lineHeight_ = std::max<int>(1, metrics.tmHeight);
    model_.Resize();
}

TWin32TradeLogView::~TWin32TradeLogView() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void TWin32TradeLogView::SetLines(TTextLines lines) {
    // Without a window the lines are dropped, as the model has nothing to measure or draw on.
    if (window_ != nullptr) {
        model_.SetLines(std::move(lines));
    }
}

void TWin32TradeLogView::Show(bool shown) {
    ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

std::u16string TWin32TradeLogView::Text() const {
    return model_.Text();
}

std::u16string TWin32TradeLogView::SelectedText() const {
    return model_.SelectedText();
}

void TWin32TradeLogView::Copy() const {
    model_.Copy();
}

LRESULT CALLBACK TWin32TradeLogView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject(window, message, lParam, &TWin32TradeLogView::window_);
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // The last message a window gets: both links are cut here, so the destructor does not destroy
    // a window that its parent has already taken down.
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
        // A line break counts as 2 units, for the "\r\n" that CopyText writes: the lines "ab" and
        // "c" make 5. The closing null is not counted.
        return ClampToInt(static_cast<long long>(LengthBetween(Lines(), {}, EndOfLines(Lines()), 2)));
    case WM_GETTEXT:
        return CopyText(reinterpret_cast<wchar_t*>(lParam), wParam);
    case WM_SETTEXT:
        // Text from outside is refused; the lines change through SetLines only.
        return FALSE;
    case WM_ERASEBKGND:
        // Claims the erasing as done, since Paint covers the whole client area itself.
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(message == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wParam) : nullptr);
        return 0;
    case WM_SIZE:
        model_.Resize();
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
        if (model_.Selecting() && (wParam & MK_LBUTTON) != 0) {
            model_.MouseDrag({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (model_.Selecting()) {
            // The model ends its drag before the capture is released, because ReleaseCapture sends
            // WM_CAPTURECHANGED back into this same case.
            model_.MouseUp();
            ReleaseCapture();
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Focus(message == WM_SETFOCUS);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TWin32TradeLogView::Paint(HDC target) {
    PAINTSTRUCT paint{};
    // WM_PRINTCLIENT brings its own context; only a real WM_PAINT goes through BeginPaint and
    // EndPaint, which also mark the area as painted.
    HDC screen = target != nullptr ? target : BeginPaint(window_, &paint);
    const SIZE client = ClientSize();
    if (client.cx > 0 && client.cy > 0) {
        // Drawn off screen first, so that a scroll or a new selection never flickers.
        TGdiObject<HBITMAP> buffer(CreateCompatibleBitmap(screen, client.cx, client.cy));
        const TMemoryContext memory(screen);
        HDC canvas = memory.Get();
        {
            // This inner block puts the old font and bitmap back before the memory context and the
            // buffer are deleted; GDI does not delete a bitmap that is still selected.
            TSelectedObject bitmap(canvas, buffer.Get());
            TSelectedObject font(canvas, look_.Font);
            const RECT whole{0, 0, client.cx, client.cy};
            FillRect(canvas, &whole, fill_.Get());
            TGdiCanvas runs(canvas, look_.Text, lineHeight_);
            // The last pixel row is passed as inclusive: a client height of 200 gives 0 to 199.
            model_.Paint(runs, 0, client.cy - 1);
            BitBlt(screen, 0, 0, client.cx, client.cy, canvas, 0, 0, SRCCOPY);
        }
    }
    if (target == nullptr) {
        EndPaint(window_, &paint);
    }
}

SIZE TWin32TradeLogView::ClientSize() const {
    RECT client{};
    GetClientRect(window_, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void TWin32TradeLogView::KeyDown(WPARAM key) {
    const bool control = Pressed(VK_CONTROL);
    // Ctrl+C is found here, while a plain C matches neither table. Ctrl+Left misses here, is found
    // among the moving keys below and reaches the model with `control` set.
    std::optional<TTradeLogKey> pressed = control ? FindTradeLogKey(kControlKeys, key) : std::nullopt;
    if (!pressed) {
        pressed = FindTradeLogKey(kMovingKeys, key);
    }
    if (pressed) {
        model_.Press(*pressed, Pressed(VK_SHIFT), control);
    }
}

void TWin32TradeLogView::MouseDown(LPARAM where, bool extend) {
    SetFocus(window_);
    // With the capture, the moves and the release still arrive when the mouse leaves the view
    // during a drag.
    SetCapture(window_);
    model_.MouseDown({GET_X_LPARAM(where), GET_Y_LPARAM(where)}, extend);
}

void TWin32TradeLogView::Focus(bool focused) {
    focused_ = focused;
    if (focused) {
        // Taking the focus selects nothing: the caret stays where it was.
        CreateCaret(window_, nullptr, 1, lineHeight_);
        model_.PlaceCaret();
        ShowCaret(window_);
    } else {
        DestroyCaret();
    }
}

void TWin32TradeLogView::PutOnClipboard(const std::u16string& text) {
    if (!OpenClipboard(window_)) {
        return;
    }
    // The extra unit is the closing null that CF_UNICODETEXT requires: "abc" takes 8 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // Emptied only once the memory is there, so a failed allocation leaves the old contents
        // alone. Emptying also makes this window the clipboard's owner.
        EmptyClipboard();
        // The clipboard owns the memory once it has taken it.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

LRESULT TWin32TradeLogView::CopyText(wchar_t* buffer, std::size_t room) const {
    if (buffer == nullptr || room == 0) {
        return 0;
    }
    // Written straight into the caller's buffer: the text of a long log is never built as a whole.
    std::size_t written = 0;
    const auto append = [&](std::u16string_view part) {
        // `written` never passes room - 1, so the subtraction cannot wrap and one unit stays free
        // for the null. With room for 4, "abcdef" is cut to "abc"; once full, further parts add 0
        // units.
        const std::size_t units = std::min(part.size(), room - 1 - written);
        std::memcpy(buffer + written, part.data(), units * sizeof(wchar_t));
        written += units;
    };
    VisitBetween(Lines(), {}, EndOfLines(Lines()), append, [&] { append(u"\r\n"); });
    buffer[written] = L'\0';
    return static_cast<LRESULT>(written);
}
