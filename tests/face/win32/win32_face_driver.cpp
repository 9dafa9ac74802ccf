// The Win32 face under the face contract.
#include "tests/face/win32/win32_face_driver.h"

#include "flow/layout_table.h"
#include "tests/face/contract/trade_log_driver.h"
#include "tests/face/win32/win32_modal_script.h"
#include "tests/face/win32/x_window_name.h"
#include "win32/gdi_object.h"
#include "win32/password_dialog.h"
#include "win32/picture_loader.h"
#include "win32/selected_object.h"
#include "win32/signal_window.h"
#include "win32/trade_log_view.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// How long the main loop may run before the driver ends it as a failure.
constexpr UINT kMainLoopLimitMs = 10000;
// The property in which Wine's X11 driver keeps the X window of a top-level window.
constexpr wchar_t kXWindowProperty[] = L"__wine_x11_whole_window";
// The numbers the signal window gives its two timers (SetTimer), as its WM_TIMER messages carry them.
constexpr WPARAM kRefreshTimerId = 1;
constexpr WPARAM kAnimationTimerId = 2;
constexpr UINT_PTR kTickRecorderId = 1;

// A key pressed and let go in `target`, as the keyboard delivers it to the focused control.
void PostKey(HWND target, UINT key) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, static_cast<LPARAM>(1u | (scan << 16)));
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(1u | (scan << 16) | (3u << 30)));
}

// The characters of `text` typed into `target`.
void PostText(HWND target, const std::u16string& text) {
    for (const char16_t character : text) {
        PostMessageW(target, WM_CHAR, character, 1);
    }
}

// The user's gesture in the password dialog, its keys into the focused password field; the close box as Wine
// delivers a click on it from the window manager: the system command to close.
void Perform(const TDialogStep& step, HWND dialog) {
    const HWND field = GetFocus();
    PostText(field, step.Typed);
    switch (step.Gesture) {
    case TDialogGesture::TypeAndEnter:
        PostKey(field, VK_RETURN);
        return;
    case TDialogGesture::Escape:
        PostKey(field, VK_ESCAPE);
        return;
    case TDialogGesture::CloseBox:
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
}

BOOL CALLBACK CollectText(HWND control, LPARAM texts) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    *reinterpret_cast<std::u16string*>(texts) += FromWide(text) + u'\n';
    return TRUE;
}

// The texts of every control of `window`, one after another: the system's box draws its message in one of them.
std::u16string ControlTexts(HWND window) {
    std::u16string texts;
    EnumChildWindows(window, &CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

void CALLBACK EndStuckMainLoop(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    KillTimer(nullptr, timer);
    ADD_FAILURE() << "the main loop still ran after " << kMainLoopLimitMs << " ms; ending it";
    EndModalWindows();
    PostQuitMessage(1);
}

// A search for the top-level window of this thread that shows a caption and is no dialog box.
struct TCaptionSearch {
    std::wstring Caption;
    HWND Found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM search) {
    auto& wanted = *reinterpret_cast<TCaptionSearch*>(search);
    std::array<wchar_t, 64> text{};
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    if (wanted.Caption == text.data()) {
        wanted.Found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindWindowWithCaption(const std::wstring& caption) {
    TCaptionSearch search{caption};
    EnumThreadWindows(GetCurrentThreadId(), &MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// What the screen shows now in the given rectangle, read through the screen's device context: under Wine the X
// server's own pixels, without painting anything afresh.
TPixels ReadScreen(POINT origin, int width, int height) {
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top-down rows
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TPixels pixels;
    {
        TGdiObject<HBITMAP> bitmap(CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (bitmap && bits != nullptr) {
            TSelectedObject into(copy, bitmap.Get());
            if (BitBlt(copy, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY)) {
                GdiFlush();
                const auto* row = static_cast<const std::uint32_t*>(bits);
                pixels = {width, height, {}};
                pixels.Rgb.reserve(static_cast<std::size_t>(width * height));
                for (int i = 0; i < width * height; ++i) {
                    pixels.Rgb.push_back(row[i] & 0xFFFFFFu);
                }
            }
        }
    }
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    return pixels;
}

class TWin32FaceDriver final : public TFaceDriver, public TTradeLogDriver {
public:
    explicit TWin32FaceDriver(TServiceQuery query) : query_(std::move(query)) {}

    ~TWin32FaceDriver() override {
        if (handle_ != nullptr && IsWindow(handle_)) {
            RemoveWindowSubclass(handle_, &RecordTick, kTickRecorderId);
        }
        window_.reset();
        // The window's end posts the program's quit message; a test program goes on, so it is taken out again.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    TPasswordDialogFace& PasswordDialog() override { return dialogFace_; }
    TSignalFace& SignalWindow() override { return Window(); }
    TMainForm& Form() override { return Window().Form(); }

    void ShowSignalWindow() override {
        Window();
        ShowWindow(handle_, SW_SHOW);
        SetForegroundWindow(handle_);
        UpdateWindow(handle_);
        EXPECT_TRUE(WaitFor([this] { return CaptionOnScreen() == kSignalWindowCaption; }));
        // The first paint reaches the X server with the thread's next look at its queue.
        ProcessEventsFor(200ms);
    }

    void RunMainLoop() override {
        Window();
        const UINT_PTR watchdog = SetTimer(nullptr, 0, kMainLoopLimitMs, &EndStuckMainLoop);
        window_->Run();
        KillTimer(nullptr, watchdog);
    }

    void OnNextPasswordDialog(TDialogStep step) override {
        const TCondition when = step.When;
        script_.Then(
            TModalKind::PasswordDialog, [step = std::move(step)](HWND dialog) { Perform(step, dialog); }, when);
    }

    void OnNextErrorBox(TBoxStep step) override {
        script_.Then(
            TModalKind::ErrorBox,
            [seen = step.Seen](HWND box) {
                if (seen) {
                    seen(ControlTexts(box));
                }
                // The focus is on the box's OK button.
                PostKey(GetFocus(), VK_RETURN);
            },
            step.When);
    }

    int StepsDone() const override { return script_.Done(); }

    bool PasswordDialogShown() const override { return FindModalWindow(TModalKind::PasswordDialog) != nullptr; }

    bool WaitFor(const TCondition& condition) override {
        return Pump(condition, std::chrono::steady_clock::now() + 5s);
    }

    void ProcessEventsFor(std::chrono::milliseconds duration) override {
        Pump({}, std::chrono::steady_clock::now() + duration);
    }

    std::vector<TTickTime> Ticks(TSignalTimer timer) const override { return ticks_[Index(timer)]; }

    // The title as the X server holds it, which a window manager shows.
    std::u16string CaptionOnScreen() override {
        Window();
        const auto xWindow = reinterpret_cast<std::uintptr_t>(GetPropW(handle_, kXWindowProperty));
        const std::optional<std::string> name =
            xWindow != 0 ? XWindowName(static_cast<std::uint32_t>(xWindow)) : std::nullopt;
        // The name is Latin-1 text (the X server's STRING type).
        return name ? std::u16string(name->begin(), name->end()) : std::u16string();
    }

    TPixels ScreenPixels(const TRect& area) override { return ReadScreen(ScreenPoint(area), area.Width, area.Height); }

    // The screen is read from a second thread while the window's own thread sleeps in the pause.
    TPixels ScreenPixelsDuringPause(const TRect& area, std::chrono::milliseconds duration) override {
        const POINT origin = ScreenPoint(area);
        TPixels seen;
        std::chrono::steady_clock::time_point readAt;
        std::thread eyes([&] {
            std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(duration / 4, 500ms));
            seen = ReadScreen(origin, area.Width, area.Height);
            readAt = std::chrono::steady_clock::now();
        });
        Window().Pause(duration);
        const auto pauseEnded = std::chrono::steady_clock::now();
        eyes.join();
        if (readAt >= pauseEnded) {
            ADD_FAILURE() << "the screen was read only after the pause had ended";
            return {};
        }
        return seen;
    }

    // The key goes to the trade log with the focus on it, Shift and Ctrl held in the thread's key state, which the
    // log reads as a key's message arrives.
    void PressTradeLogKey(TTradeLogKey key, bool shift, bool control) override {
        constexpr WPARAM kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, 'A', 'C'};
        const HWND log = TradeLog();
        SetFocus(log);
        BYTE keys[256]{};
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = control ? 0x80 : 0;
        SetKeyboardState(keys);
        SendMessageW(log, WM_KEYDOWN, kKeys[static_cast<int>(key)], 1);
        BYTE released[256]{};
        SetKeyboardState(released);
    }

    void DragInTradeLog(TTradeLogPoint from, std::initializer_list<TTradeLogPoint> to) override {
        const HWND log = TradeLog();
        const auto at = [](TTradeLogPoint point) {
            return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.X)),
                              static_cast<WORD>(static_cast<short>(point.Y)));
        };
        SendMessageW(log, WM_LBUTTONDOWN, MK_LBUTTON, at(from));
        TTradeLogPoint last = from;
        for (const TTradeLogPoint point : to) {
            SendMessageW(log, WM_MOUSEMOVE, MK_LBUTTON, at(point));
            last = point;
        }
        SendMessageW(log, WM_LBUTTONUP, 0, at(last));
    }

    int TradeLogLineHeight() override { return TradeLogView().LineHeight(); }

    TTradeLogPoint TradeLogInnerSize() override {
        RECT client{};
        GetClientRect(TradeLog(), &client);
        return {client.right, client.bottom};
    }

    std::u16string TradeLogSelection() override { return TradeLogView().SelectedText(); }

    TTradeLogPoint TradeLogScroll() override { return {ScrollPosition(SB_HORZ), ScrollPosition(SB_VERT)}; }

    std::u16string ClipboardText() override {
        std::u16string text;
        if (OpenClipboard(nullptr)) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                text = FromWide(static_cast<const wchar_t*>(GlobalLock(data)));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        return text;
    }

    void SetClipboardText(const std::u16string& text) override {
        if (!OpenClipboard(nullptr)) {
            return;
        }
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    }

private:
    static std::size_t Index(TSignalTimer timer) { return timer == TSignalTimer::Timer1 ? 0 : 1; }

    static LRESULT CALLBACK RecordTick(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                       DWORD_PTR driver) {
        if (message == WM_TIMER && (wParam == kRefreshTimerId || wParam == kAnimationTimerId)) {
            auto& self = *reinterpret_cast<TWin32FaceDriver*>(driver);
            self.ticks_[wParam == kRefreshTimerId ? 0 : 1].push_back(std::chrono::steady_clock::now());
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    // Lets messages flow, as a message loop does, until `until` holds or the deadline has passed.
    static bool Pump(const TCondition& until, std::chrono::steady_clock::time_point deadline) {
        auto holds = [&] { return until && until(); };
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    // The quit message belongs to the main loop: it is left for it.
                    PostQuitMessage(static_cast<int>(message.wParam));
                    return holds();
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
                if (holds()) {
                    return true;
                }
            }
            if (holds()) {
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left <= 0ms) {
                return false;
            }
            // Waiting also hands what was drawn and asked of the window system over to the X server.
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::min<long long>(left.count(), 10)),
                                        QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }

    // The signal window, made as the start-up loop makes it, with its timers' ticks recorded on their way in.
    TWin32SignalWindow& Window() {
        if (!window_) {
            window_ = std::make_unique<TWin32SignalWindow>(pictures_, query_);
            handle_ = FindWindowWithCaption(ToWide(kSignalWindowCaption));
            EXPECT_NE(handle_, nullptr) << "the signal window";
            SetWindowSubclass(handle_, &RecordTick, kTickRecorderId, reinterpret_cast<DWORD_PTR>(this));
        }
        return *window_;
    }

    HWND TradeLog() {
        Window();
        return FindWindowExW(handle_, nullptr, L"VarnoliteTradeLog", nullptr);
    }

    // The view behind the trade log's window, which keeps it in the window's user data.
    TWin32TradeLogView& TradeLogView() {
        return *reinterpret_cast<TWin32TradeLogView*>(GetWindowLongPtrW(TradeLog(), GWLP_USERDATA));
    }

    int ScrollPosition(int bar) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_POS;
        // A bar that is not shown has no position: it stands at its start.
        return GetScrollInfo(TradeLog(), bar, &info) ? info.nPos : 0;
    }

    POINT ScreenPoint(const TRect& area) {
        Window();
        POINT point{area.Left, area.Top};
        ClientToScreen(handle_, &point);
        return point;
    }

    TServiceQuery query_;
    TPictureLoader pictures_;
    TWin32PasswordDialog dialogFace_{nullptr, pictures_};
    std::unique_ptr<TWin32SignalWindow> window_;
    HWND handle_ = nullptr;
    TWin32ModalScript script_;
    std::array<std::vector<TTickTime>, 2> ticks_;
};

} // namespace

std::unique_ptr<TFaceDriver> MakeWin32FaceDriver(TServiceQuery query) {
    return std::make_unique<TWin32FaceDriver>(std::move(query));
}
