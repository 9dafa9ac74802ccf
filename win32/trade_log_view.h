// The signal window's trade log on Windows: a read-only, selectable child window that draws only the lines in sight.
#pragma once

#include "flow/text_selection.h"
#include "service/text_lines.h"
#include "win32/gdi_object.h"
#include "win32/windows_api.h"

#include <cstddef>
#include <string>

// A read-only, non-wrapping view of text lines whose text is selected with the mouse or Shift and the arrow keys
// and copied with Ctrl+C. It keeps a share of the lines and lays out only those in sight, and only the first part of
// a very long one, so that a log of millions of lines or a line of megabytes costs no more than a short one. Its
// scroll bars show only while the lines exceed the box. It answers WM_GETTEXT with its whole text, lines joined by
// CRLF, for assistive technology.
class TWin32TradeLogView {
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
    ~TWin32TradeLogView();

    HWND Window() const { return window_; }
    void Show(bool shown);

    // Replaces every line, puts the caret at the start with nothing selected and scrolls to the top-left corner.
    void SetLines(TTextLines lines);
    const TTextLines& Lines() const { return lines_; }

    // The whole text, lines joined by CRLF, as WM_GETTEXT gives it.
    std::u16string Text() const;

    // The selected text, lines joined by CRLF; empty when nothing is selected.
    std::u16string SelectedText() const;

    // Puts the selected text on the clipboard as Unicode text; with nothing selected the clipboard keeps what it had.
    void Copy() const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC target);
    void DrawLine(HDC dc, std::size_t line, int top) const;
    int TextLeft() const;
    SIZE ClientSize() const;
    int LinesInSight() const;
    std::wstring ShownText(std::size_t line) const;
    // The width in pixels of the first `units` units of a line's shown text.
    int ShownWidth(std::size_t line, std::size_t units) const;
    TTextPosition PositionAt(POINT point) const;
    void KeyDown(WPARAM key);
    void MoveEnd(TTextPosition end, bool extend);
    void MouseDown(LPARAM where, bool extend);
    void MouseMove(LPARAM where);
    void Scroll(int bar, WORD request);
    void Wheel(int delta);
    void ScrollTo(long long top, int left);
    void ScrollIntoSight(TTextPosition place);
    void MeasureLinesInSight();
    void UpdateScrollBars();
    void PlaceCaret() const;
    LRESULT CopyText(wchar_t* buffer, std::size_t room) const;

    HWND window_ = nullptr;
    TLook look_;
    TGdiObject<HBRUSH> fill_;
    int lineHeight_ = 1;
    TTextLines lines_;
    // The selection runs from the anchor, where it began, to the end, where the caret is.
    TTextPosition anchor_;
    TTextPosition end_;
    bool selecting_ = false;
    bool focused_ = false;
    std::size_t top_ = 0; // the first line in sight
    int left_ = 0;        // pixels scrolled to the right
    // Wheel movement not yet turned into whole lines: a touchpad sends many movements smaller than one notch.
    int wheelRest_ = 0;
    // The widest of the lines shown since the last fill: the horizontal scroll range, which grows as wider lines
    // come into sight, since measuring every line of a long log would cost more than the rest of a refresh.
    int widestShown_ = 0;
};
