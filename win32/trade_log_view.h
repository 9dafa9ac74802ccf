// The signal window's trade log on Windows: a read-only, selectable child window that draws only the lines in sight.
#pragma once

#include "flow/trade_log_face.h"
#include "flow/trade_log_model.h"
#include "service/text_lines.h"
#include "win32/gdi_object.h"
#include "win32/windows_api.h"

#include <cstddef>
#include <string>

// The trade log's window: it draws, measures and delivers the window's messages to the trade log's model
// (flow/trade_log_model.h), which decides what they do. Its scroll bars show only while the lines exceed the box. It
// answers WM_GETTEXT with its whole text, lines joined by CRLF, for assistive technology.
class TWin32TradeLogView : private TTradeLogFace {
public:
    struct TLook {
        HFONT Font = nullptr;
        COLORREF Text = 0;
        COLORREF Fill = 0;
    };

    // Creates the view as a tab stop at `place` in `parent`'s client area, hidden, with no lines.
    TWin32TradeLogView(HWND parent, int id, const RECT& place, const TLook& look);
    TWin32TradeLogView(const TWin32TradeLogView&) = delete;
    TWin32TradeLogView& operator=(const TWin32TradeLogView&) = delete;
    ~TWin32TradeLogView() override;

    HWND Window() const { return window_; }
    void Show(bool shown);

    // Replaces every line, puts the caret at the start with nothing selected and scrolls to the top-left corner.
    void SetLines(TTextLines lines);
    const TTextLines& Lines() const { return model_.Lines(); }

    // The whole text, lines joined by CRLF, as WM_GETTEXT gives it.
    std::u16string Text() const;

    // The selected text, lines joined by CRLF; empty when nothing is selected.
    std::u16string SelectedText() const;

    // Puts the selected text on the clipboard as Unicode text; with nothing selected the clipboard keeps what it had.
    void Copy() const;

    // The height in pixels of one line in the view's font.
    int LineHeight() const override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC target);
    SIZE ClientSize() const;
    void KeyDown(WPARAM key);
    void MouseDown(LPARAM where, bool extend);
    void Scroll(int bar, WORD request);
    void Wheel(int delta);
    void Focus(bool focused);
    LRESULT CopyText(wchar_t* buffer, std::size_t room) const;

    int TextWidth(std::u16string_view shown, std::size_t units) const override;
    TTradeLogPoint InnerSize() const override;
    void ShowRows(const TTradeLogRows& rows) override;
    void ShowColumns(const TTradeLogColumns& columns) override;
    void Repaint() override;
    void PlaceCaret(const TTradeLogCaret& caret) override;
    void PutOnClipboard(const std::u16string& text) override;

    HWND window_ = nullptr;
    TLook look_;
    TGdiObject<HBRUSH> fill_;
    int lineHeight_ = 1;
    bool focused_ = false;
    TTradeLogModel model_;
};
