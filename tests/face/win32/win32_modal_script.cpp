// Drives the Win32 face's modal windows from a test.
#include "tests/face/win32/win32_modal_script.h"

#include "flow/layout_table.h"
#include "win32/wide_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How long a scripted window may stay open after its step ran, or wait for its step's condition.
constexpr auto kStepTimeout = 10s;
constexpr UINT kPollEveryMs = 5;
// The class of every dialog box, the error box (the system's task dialog) included.
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kErrorBoxCaption[] = L"Error";

// The script whose timer runs on this thread.
thread_local TWin32ModalScript* RunningScript = nullptr;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    std::wstring name(64, L'\0');
    name.resize(static_cast<std::size_t>(GetClassNameW(window, name.data(), static_cast<int>(name.size()))));
    return name;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && ClassOf(window) == kDialogClass) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    return TRUE;
}

// The dialog boxes this thread shows now.
std::vector<HWND> OpenDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), &CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

// Whether the user can act in `window` now: it is enabled (no box over it) and holds the keyboard focus.
bool TakesInput(HWND window) {
    const HWND focus = GetFocus();
    return IsWindowEnabled(window) && focus != nullptr && (focus == window || IsChild(window, focus));
}

} // namespace

HWND FindModalWindow(TModalKind kind) {
    const std::wstring caption =
        kind == TModalKind::PasswordDialog ? ToWide(kPasswordDialogCaption) : std::wstring(kErrorBoxCaption);
    for (HWND dialog : OpenDialogs()) {
        if (TextOf(dialog) == caption) {
            return dialog;
        }
    }
    return nullptr;
}

int EndModalWindows() {
    int ended = 0;
    for (HWND dialog : OpenDialogs()) {
        // Each modal loop returns once its own turn comes, the innermost first.
        EndDialog(dialog, 0);
        ++ended;
    }
    return ended;
}

TWin32ModalScript::TWin32ModalScript() {
    RunningScript = this;
    timer_ = SetTimer(nullptr, 0, kPollEveryMs, &TWin32ModalScript::Tick);
}

TWin32ModalScript::~TWin32ModalScript() {
    KillTimer(nullptr, timer_);
    RunningScript = nullptr;
}

void TWin32ModalScript::Then(TModalKind kind, TAct act, std::function<bool()> when) {
    steps_.push_back({kind, std::move(act), std::move(when)});
}

void CALLBACK TWin32ModalScript::Tick(HWND /*window*/, UINT /*message*/, UINT_PTR /*timer*/, DWORD /*time*/) {
    if (RunningScript != nullptr) {
        RunningScript->Poll();
    }
}

void TWin32ModalScript::Poll() {
    Watch();
    if (steps_.empty()) {
        return;
    }
    const HWND window = FindModalWindow(steps_.front().Kind);
    // A window already handled is still closing; the next step waits for a new one.
    if (window == nullptr || window == handled_ || !TakesInput(window) || !Due(window)) {
        return;
    }
    TStep step = std::move(steps_.front());
    steps_.pop_front();
    ++done_;
    handled_ = window;
    actedAt_ = std::chrono::steady_clock::now();
    step.Act(window);
}

bool TWin32ModalScript::Due(HWND window) {
    const std::function<bool()>& when = steps_.front().When;
    if (!when || when()) {
        waitingWindow_ = nullptr;
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (waitingWindow_ != window) {
        waitingWindow_ = window;
        waitingSince_ = now;
    } else if (now - waitingSince_ > kStepTimeout) {
        ADD_FAILURE() << "modal step " << done_ + 1 << " waited " << kStepTimeout.count()
                      << " s for its condition; ending its window";
        waitingWindow_ = nullptr;
        steps_.pop_front();
        EndModalWindows();
    }
    return false;
}

void TWin32ModalScript::Watch() {
    if (handled_ == nullptr) {
        return;
    }
    if (!IsWindow(handled_) || !IsWindowVisible(handled_)) {
        handled_ = nullptr;
    } else if (std::chrono::steady_clock::now() - actedAt_ > kStepTimeout) {
        ADD_FAILURE() << "modal step " << done_ << " left its window open for " << kStepTimeout.count()
                      << " s; ending it";
        handled_ = nullptr;
        EndModalWindows();
    }
}
