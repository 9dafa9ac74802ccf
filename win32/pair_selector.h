// The signal window's pair selector: an owner-drawn drop-down list whose entries are drawn in their own font.
#pragma once

#include "flow/layout_table.h"
#include "win32/windows_api.h"

#include <optional>
#include <string>

class TFontSet;

class TPairSelector {
public:
    // Makes the list as a child of `parent` from its layout row; its entries are the row's lines, the first chosen.
    TPairSelector(HWND parent, int id, const TControlLayout& row, TFontSet& fonts);
    ~TPairSelector();
    TPairSelector(const TPairSelector&) = delete;
    TPairSelector& operator=(const TPairSelector&) = delete;

    HWND Window() const { return window_; }

    void Show(bool shown);

    // The text of the chosen entry; no value when none is chosen.
    std::optional<std::u16string> SelectedText() const;

    // The heights the parent reports for the list's entries and for its closed face.
    void Measure(MEASUREITEMSTRUCT& item) const;

    // Draws one entry, in the open list or on the closed face.
    void Draw(const DRAWITEMSTRUCT& item) const;

    // Whether the list is open, where Escape and Enter belong to it.
    bool IsOpen() const { return open_; }

    // Takes one notification of the list; true when it means the user has chosen an entry (the one already chosen
    // included). A choice is an entry taken from the open list with the mouse or Enter, or a step of the keys on the
    // closed list; closing the open list any other way (Escape, a click on the face or elsewhere) chooses nothing.
    bool ChoiceMade(WORD notification);

private:
    // The text of the entry at `index`; no value when there is none.
    std::optional<std::wstring> EntryText(WPARAM index) const;
    void FitClosedHeight(int height);
    // Watches the keys and the mouse of the selector and of its open list for what takes an entry.
    static LRESULT CALLBACK WatchInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    void NoteInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int closedFieldHeight_ = 0;
    HWND list_ = nullptr;
    bool open_ = false;
    // An entry was taken from the open list since it opened.
    bool entryTaken_ = false;
};
