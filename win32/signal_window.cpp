// The signal window as a Windows top-level window.
#include "win32/signal_window.h"

#include "assets/windows/resource_names.h"
#include "flow/password_unit.h"
#include "win32/alert_sound.h"
#include "win32/error_box.h"
#include "win32/password_dialog.h"
#include "win32/picture_names.h"
#include "win32/selected_object.h"
#include "win32/system_call_barrier.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr wchar_t kWindowClass[] = L"VarnoliteSignalWindow";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kMemoId = 101;
constexpr int kPairId = 102;
// Posted when the user has chosen a pair, so that the notice runs once the list has closed.
constexpr UINT kPairChosen = WM_APP + 1;

COLORREF ToColorRef(TColour colour) {
    return RGB(colour.Red, colour.Green, colour.Blue);
}

UINT_PTR TimerId(TSignalTimer timer) {
    return timer == TSignalTimer::Timer1 ? 1 : 2;
}

void RegisterWindowClass(WNDPROC windowProc) {
    static const bool registered = [windowProc] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, varnolite::resource_names::kProgramIcon);
        // Shared: the system keeps the one icon for the program's life and frees it itself, as LoadIconW's.
        windowClass.hIconSm =
            static_cast<HICON>(LoadImageW(instance, varnolite::resource_names::kProgramIcon, IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

TWin32SignalWindow::TWin32SignalWindow(const TPictureLoader& pictures, TServiceQuery query)
    : pictures_(pictures), query_(query), memoFill_(CreateSolidBrush(ToColorRef(kMemoFill))),
      form_(*this, std::move(query)) {
    LoadControls();
    CreateWindowAndControls();
}

TWin32SignalWindow::~TWin32SignalWindow() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void TWin32SignalWindow::Run() {
    if (window_ == nullptr) {
        return;
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    running_ = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The window's own tab order (trade log, then the pair selector) comes from the dialog manager's keys.
        if (window_ != nullptr && IsDialogMessageW(window_, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    running_ = false;
}

void TWin32SignalWindow::LoadControls() {
    const auto layout = SignalWindowLayout();
    controls_.reserve(layout.size());
    for (const TControlLayout& row : layout) {
        TControlState state;
        state.Layout = &row;
        state.Shown = row.Shown;
        state.Text = FromWide(WideFromAscii(row.Content));
        int originLeft = 0;
        int originTop = 0;
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (std::strcmp(controls_[i].Layout->Name, row.Parent) == 0) {
                state.Parent = static_cast<int>(i);
                originLeft = controls_[i].Place.left;
                originTop = controls_[i].Place.top;
            }
        }
        const TRect& g = row.Geometry;
        state.Place = {originLeft + g.Left, originTop + g.Top, originLeft + g.Left + g.Width,
                       originTop + g.Top + g.Height};
        if (const wchar_t* picture = PictureResourceName(row.Content)) {
            state.Picture = row.Kind == TControlKind::StretchedPicture ? pictures_.Load(picture, g.Width, g.Height)
                                                                       : pictures_.Load(picture);
        }
        controls_.push_back(std::move(state));
    }
}

void TWin32SignalWindow::CreateWindowAndControls() {
    RegisterWindowClass(WindowProc);
    RECT frame{0, 0, kSignalWindowSize.Width, kSignalWindowSize.Height};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    const std::wstring caption = ToWide(kSignalWindowCaption);
    window_ = CreateWindowExW(0, kWindowClass, caption.c_str(), kWindowStyle, left, top, width, height, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        return;
    }
    CreateChildren();
}

void TWin32SignalWindow::CreateChildren() {
    // Creation order is the tab order: the trade log, then the pair selector.
    for (TControlState& state : controls_) {
        const TControlLayout& row = *state.Layout;
        if (row.Kind == TControlKind::Memo) {
            // The box's thin border is drawn by the window around it.
            memo_ = CreateWindowExW(0, L"EDIT", L"",
                                    WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                        ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                                    state.Place.left + 1, state.Place.top + 1, row.Geometry.Width - 2,
                                    row.Geometry.Height - 2, window_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMemoId)), nullptr, nullptr);
            SendMessageW(memo_, WM_SETFONT,
                         reinterpret_cast<WPARAM>(fonts_.Get(row.FontRole, row.FontPixels, row.Bold)), FALSE);
            // An empty box needs neither scroll bar; the box shows them again when its lines exceed it.
            ShowScrollBar(memo_, SB_BOTH, FALSE);
            ShowWindow(memo_, state.Shown ? SW_SHOWNA : SW_HIDE);
        } else if (row.Kind == TControlKind::ComboBox) {
            pairSelector_ = std::make_unique<TPairSelector>(window_, kPairId, row, fonts_);
            ShowWindow(pairSelector_->Window(), state.Shown ? SW_SHOWNA : SW_HIDE);
        }
    }
    lastFocus_ = memo_;
}

LRESULT CALLBACK TWin32SignalWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TWin32SignalWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<TWin32SignalWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return CallFromSystem([&] { return self->Handle(message, wParam, lParam); });
}

LRESULT TWin32SignalWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM:
        if (pairSelector_ != nullptr) {
            pairSelector_->Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        }
        return TRUE;
    case WM_DRAWITEM:
        if (pairSelector_ != nullptr) {
            pairSelector_->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        }
        return TRUE;
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case kPairChosen:
        pairChoicePending_ = false;
        form_.CB_PairChange();
        return 0;
    case WM_TIMER:
        if (wParam == TimerId(TSignalTimer::Timer1)) {
            form_.Timer1Timer();
        } else if (wParam == TimerId(TSignalTimer::Timer2)) {
            form_.Timer2Timer();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == memo_) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, ToColorRef(Find(TSignalControl::Memo_trade_log)->Layout->TextColour));
            SetBkColor(dc, ToColorRef(kMemoFill));
            return reinterpret_cast<LRESULT>(memoFill_.Get());
        }
        break;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window_, focus)) {
                lastFocus_ = focus;
            }
        }
        break;
    case WM_SETFOCUS:
        if (lastFocus_ != nullptr) {
            SetFocus(lastFocus_);
        }
        return 0;
    case WM_DESTROY:
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TWin32SignalWindow::Command(WORD id, WORD notification) {
    if (id != kPairId || pairSelector_ == nullptr || !pairSelector_->ChoiceMade(notification)) {
        return;
    }
    // One choice may come as more than one notification; it shows the notice once.
    if (!pairChoicePending_) {
        pairChoicePending_ = true;
        PostMessageW(window_, kPairChosen, 0, 0);
    }
}

TWin32SignalWindow::TControlState* TWin32SignalWindow::Find(TSignalControl control) {
    const char* name = ControlName(control);
    for (TControlState& state : controls_) {
        if (std::strcmp(state.Layout->Name, name) == 0) {
            return &state;
        }
    }
    return nullptr;
}

const TWin32SignalWindow::TControlState* TWin32SignalWindow::Find(TSignalControl control) const {
    return const_cast<TWin32SignalWindow*>(this)->Find(control);
}

bool TWin32SignalWindow::Visible(const TControlState& state) const {
    if (!state.Shown) {
        return false;
    }
    return state.Parent < 0 || Visible(controls_[static_cast<std::size_t>(state.Parent)]);
}

void TWin32SignalWindow::Invalidate(const TControlState& state) {
    if (window_ != nullptr) {
        InvalidateRect(window_, &state.Place, FALSE);
    }
}

void TWin32SignalWindow::ShowControl(TSignalControl control, bool shown) {
    if (control == TSignalControl::Window) {
        if (window_ != nullptr) {
            ShowWindow(window_, shown ? SW_SHOW : SW_HIDE);
        }
        return;
    }
    TControlState* state = Find(control);
    if (state == nullptr || state->Shown == shown) {
        return;
    }
    state->Shown = shown;
    if (control == TSignalControl::Memo_trade_log) {
        ShowWindow(memo_, shown ? SW_SHOWNA : SW_HIDE);
    } else if (control == TSignalControl::CB_Pair) {
        ShowWindow(pairSelector_->Window(), shown ? SW_SHOWNA : SW_HIDE);
    }
    Invalidate(*state);
}

void TWin32SignalWindow::SetText(TSignalControl control, const std::u16string& text) {
    if (control == TSignalControl::Window) {
        if (window_ != nullptr) {
            SetWindowTextW(window_, ToWide(text).c_str());
        }
        return;
    }
    if (control == TSignalControl::Memo_trade_log) {
        SetWindowTextW(memo_, ToWide(text).c_str());
        return;
    }
    TControlState* state = Find(control);
    if (state == nullptr || state->Text == text) {
        return;
    }
    state->Text = text;
    Invalidate(*state);
}

std::u16string TWin32SignalWindow::Text(TSignalControl control) const {
    if (control == TSignalControl::Window || control == TSignalControl::Memo_trade_log) {
        HWND window = control == TSignalControl::Window ? window_ : memo_;
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return FromWide(text);
    }
    if (control == TSignalControl::CB_Pair) {
        return SelectedText(control).value_or(u"");
    }
    const TControlState* state = Find(control);
    return state != nullptr ? state->Text : std::u16string();
}

std::optional<std::u16string> TWin32SignalWindow::SelectedText(TSignalControl control) const {
    if (control != TSignalControl::CB_Pair || pairSelector_ == nullptr) {
        return std::nullopt;
    }
    return pairSelector_->SelectedText();
}

void TWin32SignalWindow::SetLines(TSignalControl control, const TTextLines& lines) {
    if (control != TSignalControl::Memo_trade_log || memo_ == nullptr) {
        return;
    }
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += u"\r\n";
        }
        text += lines[i];
    }
    SetWindowTextW(memo_, ToWide(text).c_str());
    SendMessageW(memo_, EM_SETSEL, 0, 0);
    SendMessageW(memo_, EM_SCROLLCARET, 0, 0);
}

void TWin32SignalWindow::StartTimer(TSignalTimer timer, std::chrono::milliseconds interval) {
    if (window_ != nullptr) {
        SetTimer(window_, TimerId(timer), static_cast<UINT>(interval.count()), nullptr);
    }
}

void TWin32SignalWindow::StopTimer(TSignalTimer timer) {
    if (window_ != nullptr) {
        KillTimer(window_, TimerId(timer));
    }
}

TPasswordOutcome TWin32SignalWindow::AskPassword() {
    TWin32PasswordDialog dialog(window_, pictures_);
    return TPasswordDlg::ExecuteModal(dialog, query_);
}

void TWin32SignalWindow::ShowErrorBox(const std::u16string& text) {
    ::ShowErrorBox(window_, text);
}

void TWin32SignalWindow::PlayAlert() {
    PlayAlertSound();
}

void TWin32SignalWindow::ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The main loop must still see that the program ends.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (window_ != nullptr && IsDialogMessageW(window_, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TWin32SignalWindow::FlushScreen() {
    if (window_ != nullptr) {
        UpdateWindow(window_);
    }
    GdiFlush();
    // A window system may hold what was drawn, and a new caption, until the thread next looks at its queue (Wine's
    // X11 driver does so); a wait of no time hands them over without taking or handling any message.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
}

void TWin32SignalWindow::Pause(std::chrono::milliseconds duration) {
    Sleep(static_cast<DWORD>(duration.count()));
}

void TWin32SignalWindow::Terminate() {
    // A quit message left in the queue would end whatever message loop runs next.
    if (running_) {
        PostQuitMessage(0);
    }
}

void TWin32SignalWindow::Paint() {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(window_, &paint);
    const RECT& dirty = paint.rcPaint;
    const int width = dirty.right - dirty.left;
    const int height = dirty.bottom - dirty.top;
    if (width > 0 && height > 0) {
        // Drawn off screen first, so that the layers of one change never show one by one.
        HDC canvas = CreateCompatibleDC(screen);
        TGdiObject<HBITMAP> buffer(CreateCompatibleBitmap(screen, width, height));
        {
            TSelectedObject target(canvas, buffer.Get());
            SetViewportOrgEx(canvas, -dirty.left, -dirty.top, nullptr);
            TGdiObject<HBRUSH> background(CreateSolidBrush(ToColorRef(kSignalWindowBackground)));
            FillRect(canvas, &dirty, background.Get());
            for (const TControlState& state : controls_) {
                RECT overlap;
                if (Visible(state) && IntersectRect(&overlap, &state.Place, &dirty)) {
                    PaintControl(canvas, state);
                }
            }
            SetViewportOrgEx(canvas, 0, 0, nullptr);
            BitBlt(screen, dirty.left, dirty.top, width, height, canvas, 0, 0, SRCCOPY);
        }
        DeleteDC(canvas);
    }
    EndPaint(window_, &paint);
}

void TWin32SignalWindow::PaintControl(HDC dc, const TControlState& state) {
    const TControlLayout& row = *state.Layout;
    const RECT& place = state.Place;
    switch (row.Kind) {
    case TControlKind::Picture:
    case TControlKind::StretchedPicture:
        if (state.Picture.Bitmap) {
            HDC source = CreateCompatibleDC(dc);
            {
                TSelectedObject picture(source, state.Picture.Bitmap.Get());
                BitBlt(dc, place.left, place.top, std::min(state.Picture.Width, row.Geometry.Width),
                       std::min(state.Picture.Height, row.Geometry.Height), source, 0, 0, SRCCOPY);
            }
            DeleteDC(source);
        }
        return;
    case TControlKind::Panel: {
        TGdiObject<HBRUSH> fill(CreateSolidBrush(ToColorRef(kPanelFill)));
        TGdiObject<HBRUSH> border(CreateSolidBrush(ToColorRef(kPanelBorder)));
        FillRect(dc, &place, fill.Get());
        FrameRect(dc, &place, border.Get());
        return;
    }
    case TControlKind::Memo: {
        TGdiObject<HBRUSH> border(CreateSolidBrush(ToColorRef(kMemoBorder)));
        FrameRect(dc, &place, border.Get());
        return;
    }
    case TControlKind::Label:
    case TControlKind::AutoSizeLabel:
    case TControlKind::WrappingText:
        break;
    default:
        return;
    }

    const std::wstring text = ToWide(state.Text);
    TSelectedObject font(dc, fonts_.Get(row.FontRole, row.FontPixels, row.Bold));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(row.TextColour));
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, place.left, place.top, place.right, place.bottom);
    RECT box = place;
    UINT format = DT_NOPREFIX;
    if (row.Kind == TControlKind::WrappingText) {
        format |= DT_WORDBREAK;
        if (row.VerticalAlignment == TVerticalAlignment::Middle) {
            // Word-wrapped text is centred by hand: the system centres single lines only.
            RECT measured = place;
            DrawTextW(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
            box.top += (place.bottom - place.top - (measured.bottom - measured.top)) / 2;
        }
    } else if (row.Kind == TControlKind::AutoSizeLabel) {
        // The label fits itself to its text and so starts at its top-left corner whatever its alignment.
        format |= DT_SINGLELINE | DT_LEFT | DT_TOP;
    } else {
        format |= DT_SINGLELINE;
        format |= row.HorizontalAlignment == THorizontalAlignment::Centre ? DT_CENTER : DT_LEFT;
        format |= row.VerticalAlignment == TVerticalAlignment::Middle ? DT_VCENTER : DT_TOP;
    }
    DrawTextW(dc, text.c_str(), -1, &box, format);
    RestoreDC(dc, saved);
}
