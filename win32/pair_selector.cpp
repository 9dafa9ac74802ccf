// The signal window's pair selector.
#include "win32/pair_selector.h"

#include "win32/child_control.h"
#include "win32/font_set.h"
#include "win32/layout_types.h"
#include "win32/selected_object.h"
#include "win32/system_call_barrier.h"
#include "win32/wide_text.h"
#include "win32/windows_api.h"

#include <string_view>

namespace {

// Room on the left of an entry's text, as the system's own lists leave it.
constexpr int kTextIndent = 4;

} // namespace

TPairSelector::TPairSelector(HWND parent, int id, const TControlLayout& row, TFontSet& fonts)
    : font_(fonts.Get(row.FontRole, row.FontPixels, row.Bold)), closedFieldHeight_(row.Geometry.Height - 6) {
    // The window's height bounds the open list on systems without the themed controls; it has room for every entry.
    const int openHeight = row.Geometry.Height + kListVisibleItems * kListItemHeight + 8;
    RECT place = ToRect(row.Geometry);
    place.bottom = place.top + openHeight;
    window_ = CreateChildControl(parent, id, WC_COMBOBOXW, L"",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                                     CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                 0, place, font_);
    std::string_view items = row.Content;
    while (!items.empty()) {
        const std::size_t end = items.find('\n');
        const std::wstring item = WideFromAscii(items.substr(0, end));
        SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        items = end == std::string_view::npos ? std::string_view{} : items.substr(end + 1);
    }
    SendMessageW(window_, CB_SETITEMHEIGHT, 0, kListItemHeight);
    SendMessageW(window_, CB_SETMINVISIBLE, kListVisibleItems, 0);
    SendMessageW(window_, CB_SETCURSEL, 0, 0);
    FitClosedHeight(row.Geometry.Height);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof(parts);
    if (GetComboBoxInfo(window_, &parts)) {
        list_ = parts.hwndList;
    }
    SetWindowSubclass(window_, WatchInput, 0, reinterpret_cast<DWORD_PTR>(this));
    if (list_ != nullptr) {
        SetWindowSubclass(list_, WatchInput, 0, reinterpret_cast<DWORD_PTR>(this));
    }
}

TPairSelector::~TPairSelector() {
    if (list_ != nullptr) {
        RemoveWindowSubclass(list_, WatchInput, 0);
    }
    RemoveWindowSubclass(window_, WatchInput, 0);
}

void TPairSelector::Show(bool shown) {
    ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

std::optional<std::u16string> TPairSelector::SelectedText() const {
    const LRESULT chosen = SendMessageW(window_, CB_GETCURSEL, 0, 0);
    if (chosen == CB_ERR) {
        return std::nullopt;
    }
    const std::optional<std::wstring> text = EntryText(static_cast<WPARAM>(chosen));
    if (!text) {
        return std::nullopt;
    }
    return FromWide(*text);
}

void TPairSelector::Measure(MEASUREITEMSTRUCT& item) const {
    item.itemHeight = item.itemID == static_cast<UINT>(-1) ? static_cast<UINT>(closedFieldHeight_) : kListItemHeight;
}

void TPairSelector::Draw(const DRAWITEMSTRUCT& item) const {
    const bool highlighted = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    const std::optional<std::wstring> text = EntryText(item.itemID);
    if (!text) {
        return;
    }
    TSelectedObject font(item.hDC, font_);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
    RECT place = item.rcItem;
    place.left += kTextIndent;
    DrawTextW(item.hDC, text->c_str(), static_cast<int>(text->size()), &place,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool TPairSelector::ChoiceMade(WORD notification) {
    switch (notification) {
    case CBN_DROPDOWN:
        open_ = true;
        entryTaken_ = false;
        return false;
    case CBN_CLOSEUP:
        open_ = false;
        entryTaken_ = false;
        return false;
    case CBN_SELENDOK:
        // Sent when the user takes an entry from the open list, also the one already chosen, but also when a click
        // on the selector's face closes the list, which takes nothing.
        return open_ && entryTaken_;
    case CBN_SELCHANGE:
        // With the list open the keys only move the highlight; on the closed list they choose at once.
        return !open_;
    default:
        return false;
    }
}

std::optional<std::wstring> TPairSelector::EntryText(WPARAM index) const {
    const LRESULT length = SendMessageW(window_, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) {
        return std::nullopt;
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(window_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

LRESULT CALLBACK TPairSelector::WatchInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    // Noted before the control acts, since its action sends the notifications that read the note.
    return CallFromSystem([&] {
        reinterpret_cast<TPairSelector*>(self)->NoteInput(window, message, wParam, lParam);
        return DefSubclassProc(window, message, wParam, lParam);
    });
}

void TPairSelector::NoteInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!open_) {
        return;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        entryTaken_ = true;
        return;
    }
    if (message != WM_LBUTTONUP || window != list_) {
        return;
    }
    // A release over the list's entries takes the one under it; one outside the list (on the face) takes none.
    RECT entries{};
    GetClientRect(list_, &entries);
    const POINT where{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    entryTaken_ = PtInRect(&entries, where) != FALSE;
}

void TPairSelector::FitClosedHeight(int height) {
    // The frame around the closed face differs with the theme; the face is made as high as leaves the whole
    // control at its layout height.
    RECT frame{};
    GetWindowRect(window_, &frame);
    const LRESULT field = SendMessageW(window_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    if (field == CB_ERR) {
        return;
    }
    closedFieldHeight_ = static_cast<int>(field) + height - (frame.bottom - frame.top);
    SendMessageW(window_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), closedFieldHeight_);
}
