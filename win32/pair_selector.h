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

    // Takes one notification of the list; true when it means the user has chosen an entry (the one already chosen
    // included). A choice made with the mouse in the open list, or with the keys on the closed list, counts once.
    bool ChoiceMade(WORD notification);

private:
    // The text of the entry at `index`; no value when there is none.
    std::optional<std::wstring> EntryText(WPARAM index) const;
    void FitClosedHeight(int height);

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int closedFieldHeight_ = 0;
    bool open_ = false;
};
