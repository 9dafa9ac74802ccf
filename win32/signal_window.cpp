// The signal window as a Windows top-level window.
#include "win32/signal_window.h"

#include "flow/password_unit.h"
#include "flow/trade_log_model.h"
#include "win32/alert_sound.h"
#include "win32/error_box.h"
#include "win32/password_dialog.h"
#include "win32/signal_window_accessible.h"
#include "win32/wide_text.h"
#include "win32/window_frame.h"

namespace {

// Whether a row is a text the window shows; a picture's or a panel's content is none.
bool ShowsText(const TSignalRow& row) {
    const TControlKind kind = row.Layout->Kind;
    return kind == TControlKind::Label || kind == TControlKind::AutoSizeLabel || kind == TControlKind::WrappingText;
}

} // namespace

TWin32SignalWindow::TWin32SignalWindow(const TPictureLoader& pictures, TServiceQuery query, TSignalHistory* history)
    : pictures_(pictures), query_(query), rows_(pictures),
      form_(*this, std::move(query), history != nullptr ? *history : noHistory_), frame_(rows_, form_, fonts_) {}

void TWin32SignalWindow::Run() {
    if (frame_.Window() == nullptr) {
        return;
    }
    ShowWindow(frame_.Window(), SW_SHOW);
    SetForegroundWindow(frame_.Window());
    running_ = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        Dispatch(message);
    }
    running_ = false;
}

void TWin32SignalWindow::Dispatch(MSG& message) {
    // The window takes its own keys (the tab order: trade log, then the pair selector); the dialog manager the rest.
    if (frame_.TakeKey(message) || (frame_.Window() != nullptr && IsDialogMessageW(frame_.Window(), &message))) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void TWin32SignalWindow::ShowControl(TSignalControl control, bool shown) {
    if (control == TSignalControl::Window) {
        if (frame_.Window() != nullptr) {
            ShowWindow(frame_.Window(), shown ? SW_SHOW : SW_HIDE);
        }
        return;
    }
    TSignalRow* row = rows_.Find(control);
    if (row == nullptr || row->Shown == shown) {
        return;
    }
    row->Shown = shown;
    const TSignalChildControls& children = frame_.Children();
    if (control == TSignalControl::Memo_trade_log && children.TradeLog() != nullptr) {
        children.TradeLog()->Show(shown);
    } else if (control == TSignalControl::CB_Pair && children.PairSelector() != nullptr) {
        children.PairSelector()->Show(shown);
    }
    frame_.Invalidate(row->Place);
    Announce(control, shown ? TAccessibleChange::Shown : TAccessibleChange::Hidden);
}

void TWin32SignalWindow::SetText(TSignalControl control, const std::u16string& text) {
    if (control == TSignalControl::Window) {
        if (frame_.Window() != nullptr) {
            SetWindowTextW(frame_.Window(), ToWide(text).c_str());
            Announce(control, TAccessibleChange::Text);
        }
        return;
    }
    if (control == TSignalControl::Memo_trade_log) {
        if (TWin32TradeLogView* tradeLog = frame_.Children().TradeLog()) {
            tradeLog->SetLines(TradeLogLinesOf(text));
            Announce(control, TAccessibleChange::Text);
        }
        return;
    }
    TSignalRow* row = rows_.Find(control);
    if (row == nullptr || !ShowsText(*row) || row->Text == text) {
        return;
    }
    row->Text = text;
    frame_.Invalidate(row->Place);
    Announce(control, TAccessibleChange::Text);
}

std::u16string TWin32SignalWindow::Text(TSignalControl control) const {
    if (control == TSignalControl::Window) {
        return FromWide(WindowText(frame_.Window()));
    }
    if (control == TSignalControl::Memo_trade_log) {
        const TWin32TradeLogView* tradeLog = frame_.Children().TradeLog();
        return tradeLog != nullptr ? tradeLog->Text() : std::u16string();
    }
    if (control == TSignalControl::CB_Pair) {
        return SelectedText(control).value_or(u"");
    }
    const TSignalRow* row = rows_.Find(control);
    return row != nullptr && ShowsText(*row) ? row->Text : std::u16string();
}

std::optional<std::u16string> TWin32SignalWindow::SelectedText(TSignalControl control) const {
    const TPairSelector* pairSelector = frame_.Children().PairSelector();
    if (control != TSignalControl::CB_Pair || pairSelector == nullptr) {
        return std::nullopt;
    }
    return pairSelector->SelectedText();
}

void TWin32SignalWindow::SetLines(TSignalControl control, const TTextLines& lines) {
    TWin32TradeLogView* tradeLog = frame_.Children().TradeLog();
    if (control != TSignalControl::Memo_trade_log || tradeLog == nullptr) {
        return;
    }
    // The view keeps a share of the lines: a long log is never joined into one text.
    tradeLog->SetLines(lines);
    Announce(control, TAccessibleChange::Text);
}

void TWin32SignalWindow::Announce(TSignalControl control, TAccessibleChange change) const {
    AnnounceSignalControlChange(frame_.Window(), rows_, frame_.Children(), control, change);
}

void TWin32SignalWindow::StartTimer(TSignalTimer timer, std::chrono::milliseconds interval) {
    frame_.StartTimer(timer, interval);
}

void TWin32SignalWindow::StopTimer(TSignalTimer timer) {
    frame_.StopTimer(timer);
}

TPasswordOutcome TWin32SignalWindow::AskPassword() {
    TWin32PasswordDialog dialog(frame_.Window(), pictures_);
    return TPasswordDlg::ExecuteModal(dialog, query_);
}

void TWin32SignalWindow::ShowErrorBox(const std::u16string& text) {
    ::ShowErrorBox(frame_.Window(), text);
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
        Dispatch(message);
    }
}

void TWin32SignalWindow::FlushScreen() {
    if (frame_.Window() != nullptr) {
        UpdateWindow(frame_.Window());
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

TWindowStanding TWin32SignalWindow::Standing() const {
    HWND window = frame_.Window();
    if (window == nullptr || !IsWindowVisible(window)) {
        return TWindowStanding::NotShown;
    }
    return GetForegroundWindow() == window && !IsIconic(window) ? TWindowStanding::InFront : TWindowStanding::Behind;
}

void TWin32SignalWindow::AskForAttention(const TSignalNotice& /*notice*/) {
    FLASHWINFO flash{sizeof(flash), frame_.Window(), FLASHW_TRAY | FLASHW_TIMERNOFG, 0, 0};
    FlashWindowEx(&flash);
}

void TWin32SignalWindow::SetCommandChecked(TSignalCommand command, bool checked) {
    if (const TSignalWindowMenu* menu = frame_.Menu()) {
        menu->SetChecked(command, checked);
    }
}

bool TWin32SignalWindow::OpenWithDesktop(const TFilePath& path) {
    // ShellExecuteW answers a number above 32 when it started the program the desktop opens such files with.
    const auto started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(frame_.Window(), L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return started > 32;
}
