// The signal window's top-level window.
#include "win32/signal_window_frame.h"

#include "assets/windows/resource_names.h"
#include "win32/gdi_object.h"
#include "win32/memory_context.h"
#include "win32/selected_object.h"
#include "win32/signal_window_accessible.h"
#include "win32/system_call_barrier.h"
#include "win32/wide_text.h"
#include "win32/window_frame.h"
#include "win32/window_object.h"

namespace {

// Creates the signal window, hidden, with its children, menu, screen reader answers and keys, and
// turns its messages into calls on the form. The system calls WindowProc, which finds the object
// and passes the message to Handle; what Handle doesn't finish goes on to DefWindowProcW. window_
// is null when creation failed and again after WM_DESTROY, so the methods called from outside
// check it first. A chosen pair travels in two steps: Command posts a message, and Handle calls
// the form when it arrives.
constexpr wchar_t kWindowClass[] = L"VarnoliteSignalWindow";
// WS_CLIPCHILDREN keeps the window's own painting off the trade log and the pair selector, which
// draw themselves.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Posted when the user has chosen a pair, so that the notice runs once the list has closed.
constexpr UINT kPairChosen = WM_APP + 1;

UINT_PTR TimerId(TSignalTimer timer) {
    // Each timer keeps a fixed number, so starting one that already runs replaces it with the new
    // interval instead of adding a second.
    return timer == TSignalTimer::Timer1 ? 1 : 2;
}

void RegisterWindowClass(WNDPROC windowProc) {
    // The static makes the registration run once per process, since registering the same class
    // name again would fail. If it fails, CreateWindowExW fails too and window_ stays null.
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

TSignalWindowFrame::TSignalWindowFrame(const TSignalRows& rows, TMainForm& form, TFontSet& fonts)
    : rows_(rows), form_(form), painter_(fonts) {
    RegisterWindowClass(WindowProc);
    const TSize frame = FrameSize(kSignalWindowSize, kWindowStyle, 0);
    const std::wstring caption = ToWide(kSignalWindowCaption);
    // `this` goes along as the creation parameter because the first messages reach WindowProc
    // before this call returns.
    window_ = CreateWindowExW(0, kWindowClass, caption.c_str(), kWindowStyle, 0, 0, frame.Width, frame.Height, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        return;
    }
    CentreOnScreen(window_, kSignalWindowSize);
    // The children come before the steps below that need them: the screen reader answers refer to
    // them, and the first focus goes to the trade log.
    children_.Create(window_, rows_, fonts);
    menu_.emplace(window_);
    ServeSignalWindowAccessible(window_, rows_, children_);
    keys_.emplace(window_, [this] {
        const TPairSelector* pairSelector = children_.PairSelector();
        return pairSelector != nullptr && pairSelector->IsOpen();
    });
    if (const TWin32TradeLogView* tradeLog = children_.TradeLog()) {
        lastFocus_ = tradeLog->Window();
    }
}

TSignalWindowFrame::~TSignalWindowFrame() {
    if (window_ != nullptr) {
        // DestroyWindow sends WM_DESTROY before it returns, so Handle still runs here, while the
        // members exist.
        DestroyWindow(window_);
    }
}

void TSignalWindowFrame::Invalidate(const RECT& place) {
    if (window_ != nullptr) {
        // FALSE asks for no erasing, as Paint fills the background of the dirty area itself.
        InvalidateRect(window_, &place, FALSE);
    }
}

void TSignalWindowFrame::StartTimer(TSignalTimer timer, std::chrono::milliseconds interval) {
    if (window_ != nullptr) {
        SetTimer(window_, TimerId(timer), static_cast<UINT>(interval.count()), nullptr);
    }
}

void TSignalWindowFrame::StopTimer(TSignalTimer timer) {
    if (window_ != nullptr) {
        KillTimer(window_, TimerId(timer));
    }
}

LRESULT CALLBACK TSignalWindowFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject(window, message, lParam, &TSignalWindowFrame::window_);
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return CallFromSystem([&] { return self->Handle(message, wParam, lParam); });
}

LRESULT TSignalWindowFrame::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    TPairSelector* pairSelector = children_.PairSelector();
    switch (message) {
    case WM_MEASUREITEM:
        if (pairSelector != nullptr) {
            pairSelector->Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        }
        return TRUE;
    case WM_DRAWITEM:
        if (pairSelector != nullptr) {
            pairSelector->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        }
        return TRUE;
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_SYSCOMMAND:
        if (SystemCommand(wParam)) {
            return 0;
        }
        // Leaving the switch hands moving, closing and the other commands of the system to
        // DefWindowProcW.
        break;
    case WM_CONTEXTMENU:
        if (ContextMenu(lParam)) {
            return 0;
        }
        break;
    case kPairChosen:
        // Cleared before the form is called, so that a choice made while the form handles this one
        // is posted anew and not dropped.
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
    case WM_ERASEBKGND:
        // Claims the background as erased. Erasing it here would show as a flicker before Paint
        // copies the finished picture.
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ACTIVATE:
        // Remembers which child had the focus when the window is left; WM_SETFOCUS gives it back
        // when the window itself receives the focus.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window_, focus)) {
                lastFocus_ = focus;
            }
        }
        break;
    case WM_NEXTDLGCTL:
        if (keys_) {
            keys_->MoveFocus(wParam, lParam);
        }
        return 0;
    case WM_SETFOCUS:
        if (lastFocus_ != nullptr) {
            SetFocus(lastFocus_);
        }
        return 0;
    case WM_DESTROY:
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        // From here on Invalidate, the timer methods and the destructor leave the destroyed window
        // alone.
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TSignalWindowFrame::Command(WORD id, WORD notification) {
    TPairSelector* pairSelector = children_.PairSelector();
    if (id != TSignalChildControls::kPairSelectorId || pairSelector == nullptr ||
        !pairSelector->ChoiceMade(notification)) {
        return;
    }
    // One choice may come as more than one notification; it shows the notice once.
    if (!pairChoicePending_) {
        // Stays set until Handle takes kPairChosen from the queue, so further notifications in
        // between post nothing.
        pairChoicePending_ = true;
        PostMessageW(window_, kPairChosen, 0, 0);
    }
}

bool TSignalWindowFrame::SystemCommand(WPARAM wParam) {
    const std::optional<TSignalCommand> command = TSignalWindowMenu::CommandOf(wParam);
    if (!command) {
        return false;
    }
    form_.CommandChosen(*command);
    return true;
}

bool TSignalWindowFrame::ContextMenu(LPARAM lParam) {
    // The window's commands live in its system menu, so the menu key, Shift+F10 and a right click on the window's
    // face open that menu, as Alt+Space does; a right click on the frame keeps the system's own handling. The menu
    // opens once this message has returned, not in a modal loop nested inside the key's handling.
    const bool fromKeyboard = static_cast<DWORD>(lParam) == 0xFFFFFFFF;
    // A request from the keyboard carries -1 in place of a position, so there is no point to test.
    // A click carries screen coordinates, which is what WM_NCHITTEST expects.
    if (!fromKeyboard && SendMessageW(window_, WM_NCHITTEST, 0, lParam) != HTCLIENT) {
        return false;
    }
    // The message comes back through Handle as a WM_SYSCOMMAND and, unless SystemCommand takes it
    // as one of the menu's own, DefWindowProcW opens the menu.
    PostMessageW(window_, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
    return true;
}

void TSignalWindowFrame::Paint() {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(window_, &paint);
    const RECT& dirty = paint.rcPaint;
    const int width = dirty.right - dirty.left;
    const int height = dirty.bottom - dirty.top;
    // An empty area needs no drawing, but BeginPaint and EndPaint still run, since without them
    // the system would keep sending WM_PAINT.
    if (width > 0 && height > 0) {
        // Drawn off screen first, so that the layers of one change never show one by one.
        const TGdiObject<HBITMAP> buffer(CreateCompatibleBitmap(screen, width, height));
        const TMemoryContext canvas(screen);
        // Declared last so that it is destroyed first: the bitmap must leave the context before
        // either of them is deleted.
        const TSelectedObject target(canvas.Get(), buffer.Get());
        // Lets the rows draw in client coordinates on a buffer no larger than the dirty area. For
        // an area from (30, 50) to (130, 90) the buffer is 100 by 40, and the client point (30,
        // 50) lands on its pixel (0, 0).
        SetViewportOrgEx(canvas.Get(), -dirty.left, -dirty.top, nullptr);
        rows_.Paint(canvas.Get(), dirty, painter_);
        // BitBlt reads its source in logical coordinates too, so the shift is undone before
        // copying from (0, 0); in the example above it would otherwise read from (-30, -50).
        SetViewportOrgEx(canvas.Get(), 0, 0, nullptr);
        BitBlt(screen, dirty.left, dirty.top, width, height, canvas.Get(), 0, 0, SRCCOPY);
    }
    EndPaint(window_, &paint);
}
