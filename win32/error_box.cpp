// The program's error box through the task dialog of the themed common controls, or the system's message box where
// there is none.
#include "win32/error_box.h"

#include "flow/message_fit.h"
#include "flow/messages.h"
#include "service/log_file.h"
#include "win32/gdi_object.h"
#include "win32/program_log.h"
#include "win32/screen_context.h"
#include "win32/selected_object.h"
#include "win32/wide_text.h"
#include "win32/windows_api.h"

#include <algorithm>

namespace {

// Room kept free in the work area around the text: the frame and title bar, the margins, the icon beside the text
// and the row of the OK button, each counted generously, since the task dialog lays itself out.
constexpr int kFrameWidth = 2 * 40;
constexpr int kChromeWidth = 32 + 4 * 16;
constexpr int kChromeHeight = 2 * 40 + 60 + 3 * 16;

// The widest box the text is wrapped for; on a smaller screen, the work area's width.
constexpr int kWidestBox = 640;

// The font the task dialog writes its content in.
TGdiObject<HFONT> MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return TGdiObject<HFONT>(static_cast<HFONT>(nullptr));
    }
    return TGdiObject<HFONT>(CreateFontIndirectW(&metrics.lfMessageFont));
}

// Measures texts wrapped to one width in one font.
class TTextMeasure {
public:
    TTextMeasure(HFONT font, int width) : font_(screen_.Get(), font), width_(width) {}

    int Height(const std::wstring& text) const {
        RECT area{0, 0, width_, 0};
        DrawTextW(screen_.Get(), text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
        return area.bottom - area.top;
    }

    int LineHeight() const {
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen_.Get(), &metrics);
        return std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
    }

    int NarrowestAdvance() const {
        SIZE size{};
        GetTextExtentPoint32W(screen_.Get(), L".", 1, &size);
        return std::max(1, static_cast<int>(size.cx));
    }

private:
    // The context is released after the font is taken out of it.
    TScreenContext screen_;
    TSelectedObject font_;
    int width_;
};

// `whole` as the box shows it: whole where it fits the work area, otherwise its longest start that fits, cut with an
// ellipsis. `boxWidth` gets the width in pixels the text was fitted for.
std::wstring FittedText(const std::wstring& whole, int& boxWidth) {
    RECT work{};
    boxWidth = kWidestBox;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        return whole;
    }
    boxWidth = std::min<int>(kWidestBox, work.right - work.left - kFrameWidth);
    const int width = boxWidth - kChromeWidth;
    const int height = work.bottom - work.top - kChromeHeight;
    const TGdiObject<HFONT> font = MessageFont();
    if (!font || width <= 0 || height <= 0) {
        return whole;
    }
    const TTextMeasure measure(font.Get(), width);
    const std::u16string text = FromWide(whole);
    const std::size_t most =
        MostVisibleLength(text, TMessageRoom{width, height, measure.LineHeight(), measure.NarrowestAdvance()});
    return ToWide(FittedMessage(
        text, most, [&](const std::u16string& candidate) { return measure.Height(ToWide(candidate)) <= height; }));
}

// Horizontal dialog units of the message font for `pixels`, as the task dialog's width is given.
UINT DialogUnits(int pixels) {
    const TGdiObject<HFONT> font = MessageFont();
    const TScreenContext screen;
    const TSelectedObject selected(screen.Get(), font ? font.Get() : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    const int baseUnit = std::max(1, static_cast<int>((size.cx / 26 + 1) / 2));
    return static_cast<UINT>(std::max(1, pixels * 4 / baseUnit));
}

// The task dialog of the common controls the program runs with, looked up at run time: a system without it (older
// than Windows Vista, or without the themed controls) still starts the program, and shows the system's message box.
decltype(&::TaskDialogIndirect) TaskDialogOfTheCommonControls() {
    HMODULE controls = nullptr;
    // The module that InitCommonControlsEx came from is the one the program's manifest chose.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&InitCommonControlsEx)), &controls)) {
        return nullptr;
    }
    return reinterpret_cast<decltype(&::TaskDialogIndirect)>(
        reinterpret_cast<void*>(GetProcAddress(controls, "TaskDialogIndirect")));
}

} // namespace

void ShowErrorBox(HWND owner, const std::u16string& text) {
    const std::wstring whole = ToWide(text);
    int boxWidth = 0;
    const std::wstring content = FittedText(whole, boxWidth);
    if (content != whole) {
        // The whole text is not lost: whoever debugs the program reads it in the log.
        WriteLog(kShellLogCategory, ToWide(CutMessageLogLine(text)));
    }
    // A hidden owner (the signal window ending on a service error) would hide nothing of the box, but the box must
    // not hang on a window the user cannot see; it then stands alone.
    HWND shownOwner = owner != nullptr && IsWindowVisible(owner) ? owner : nullptr;
    const std::wstring title = ToWide(kErrorBoxTitle);
    const auto taskDialog = TaskDialogOfTheCommonControls();
    if (taskDialog == nullptr) {
        MessageBoxW(shownOwner, content.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = shownOwner;
    // Escape and the close box dismiss the box as OK does, like the system's own message boxes.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = content.c_str();
    // Only a text that had to be cut sets the width it was fitted for; a short one keeps the system's own width.
    if (content != whole) {
        config.cxWidth = DialogUnits(boxWidth);
    }
    taskDialog(&config, nullptr, nullptr, nullptr);
}
