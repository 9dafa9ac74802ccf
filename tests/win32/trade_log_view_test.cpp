// The Win32 trade-log view under Wine: the lines in sight, the scroll bars, the wheel setting, the long-line cut and
// its CRLF line ends. (Its keys, mouse selection and copying are the face contract's, tests/face/contract.)
#include "flow/text_cut.h"
#include "win32/trade_log_view.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 264;
constexpr int kHeight = 137;
constexpr COLORREF kFill = RGB(255, 255, 255);

// A view in a hidden top-level window, with the system's font.
class TradeLogViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        view_ = std::make_unique<TWin32TradeLogView>(parent_, 1, RECT{0, 0, kWidth, kHeight},
                                                     TWin32TradeLogView::TLook{font_, RGB(0, 0, 0), kFill});
        ASSERT_NE(view_->Window(), nullptr);
        ShowWindow(view_->Window(), SW_SHOWNA);
    }

    void TearDown() override {
        view_.reset();
        DestroyWindow(parent_);
        SetKeys({});
    }

    bool HasBar(DWORD style) const { return (GetWindowLongW(view_->Window(), GWL_STYLE) & style) != 0; }

    SCROLLINFO Bar(int bar) const {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        GetScrollInfo(view_->Window(), bar, &info);
        return info;
    }

    int TextWidth(const std::u16string& text) const {
        HDC dc = GetDC(view_->Window());
        HGDIOBJ previous = SelectObject(dc, font_);
        const std::wstring wide = ToWide(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(view_->Window(), dc);
        return size.cx;
    }

    // Rows of the client area, top to bottom, that hold any pixel other than the fill.
    std::vector<bool> InkedRows() const {
        RECT client{};
        GetClientRect(view_->Window(), &client);
        HDC screen = GetDC(nullptr);
        HDC canvas = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ previous = SelectObject(canvas, bitmap);
        SendMessageW(view_->Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas), PRF_CLIENT);
        std::vector<bool> rows(static_cast<std::size_t>(client.bottom));
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right && !rows[static_cast<std::size_t>(y)]; ++x) {
                rows[static_cast<std::size_t>(y)] = GetPixel(canvas, x, y) != kFill;
            }
        }
        SelectObject(canvas, previous);
        DeleteObject(bitmap);
        DeleteDC(canvas);
        ReleaseDC(nullptr, screen);
        return rows;
    }

    static void SetKeys(std::initializer_list<int> down) {
        BYTE keys[256]{};
        for (const int key : down) {
            keys[key] = 0x80;
        }
        SetKeyboardState(keys);
    }

    void Key(WPARAM key, std::initializer_list<int> held = {}) {
        SetKeys(held);
        SendMessageW(view_->Window(), WM_KEYDOWN, key, 0);
        SetKeys({});
    }

    std::u16string WholeText() const {
        const auto length = SendMessageW(view_->Window(), WM_GETTEXTLENGTH, 0, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(view_->Window(), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
        return FromWide(text);
    }

    HWND parent_ = nullptr;
    HFONT font_ = nullptr;
    std::unique_ptr<TWin32TradeLogView> view_;
};

TEST_F(TradeLogViewTest, scroll_bars_show_only_while_the_lines_exceed_the_box) {
    EXPECT_FALSE(HasBar(WS_VSCROLL));
    EXPECT_FALSE(HasBar(WS_HSCROLL));

    std::vector<std::u16string> many(100, u"12:00 EUR/USD CALL 1.08412 WIN");
    view_->SetLines(TTextLines(many));
    EXPECT_TRUE(HasBar(WS_VSCROLL));
    EXPECT_FALSE(HasBar(WS_HSCROLL));
    EXPECT_EQ(Bar(SB_VERT).nMax, 99);

    view_->SetLines(TTextLines{std::u16string(300, u'w')});
    EXPECT_FALSE(HasBar(WS_VSCROLL));
    EXPECT_TRUE(HasBar(WS_HSCROLL));

    view_->SetLines(TTextLines{u"a", u"b"});
    EXPECT_FALSE(HasBar(WS_VSCROLL)) << "the bars go away once the lines fit again";
    EXPECT_FALSE(HasBar(WS_HSCROLL));
}

// The user's setting of lines per notch (the system's, for every program), set for one case and then put back.
class TWheelLinesSetting {
public:
    explicit TWheelLinesSetting(UINT lines) {
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &saved_, 0);
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
    }
    ~TWheelLinesSetting() { SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, saved_, nullptr, 0); }
    TWheelLinesSetting(const TWheelLinesSetting&) = delete;
    TWheelLinesSetting& operator=(const TWheelLinesSetting&) = delete;

private:
    UINT saved_ = 3;
};

TEST_F(TradeLogViewTest, the_wheel_adds_up_small_movements_and_moves_the_lines_the_user_set_per_notch) {
    view_->SetLines(TTextLines(std::vector<std::u16string>(1000, u"12:00 EUR/USD CALL 1.08412 WIN")));
    SendMessageW(view_->Window(), WM_VSCROLL, SB_BOTTOM, 0);
    const int bottom = Bar(SB_VERT).nPos;
    // Turning away from the user: positive movements, in steps of WHEEL_DELTA (120) a notch.
    const auto turn = [this](int movement) {
        SendMessageW(view_->Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(movement))), 0);
    };
    struct TCase {
        UINT LinesPerNotch;
        std::vector<int> Movements;
        int LinesUp;
    };
    const TCase cases[] = {
        {3, {120}, 3},
        {3, {40, 40, 40}, 3},     // a touchpad's small movements add up to one notch
        {3, {30}, 0},             // less than one line's worth moves nothing yet
        {5, {120, 120}, 10},      // the user's own setting
        {3, {30, 30, 30, 30}, 3}, // quarter notches, with nothing lost in between
        {0, {120, 120}, 0},       // wheel scrolling switched off
    };
    for (const TCase& each : cases) {
        const TWheelLinesSetting setting(each.LinesPerNotch);
        SendMessageW(view_->Window(), WM_VSCROLL, SB_BOTTOM, 0);
        // A fresh start for each case: a whole notch down at the bottom moves nothing but clears what was left.
        turn(-120);
        for (const int movement : each.Movements) {
            turn(movement);
        }
        EXPECT_EQ(bottom - Bar(SB_VERT).nPos, each.LinesUp) << each.LinesPerNotch << " lines a notch";
    }
}

TEST_F(TradeLogViewTest, a_very_long_line_is_shown_cut_with_an_ellipsis) {
    const std::u16string longLine(kLongestTradeLogLine * 50, u'x');
    view_->SetLines(TTextLines{longLine});
    const int cutWidth = TextWidth(CutWithEllipsis(longLine, kLongestTradeLogLine));
    EXPECT_EQ(Bar(SB_HORZ).nMax + 1, cutWidth + 2 * kTradeLogTextMargin);
    EXPECT_EQ(WholeText(), longLine) << "the text read out is the whole line";
}

TEST_F(TradeLogViewTest, only_the_lines_in_sight_are_drawn_from_a_log_of_millions) {
    TTextLines::TBuilder builder(8'400'001, 4);
    for (int i = 0; i < 8'400'000; ++i) {
        builder.Add(u"");
    }
    builder.Add(u"last");
    view_->SetLines(builder.Finish());
    EXPECT_EQ(Bar(SB_VERT).nMax, 8'400'000);
    std::vector<bool> rows = InkedRows();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), true), 0) << "the first lines are empty";

    SendMessageW(view_->Window(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(static_cast<std::size_t>(Bar(SB_VERT).nPos) + Bar(SB_VERT).nPage, 8'400'001u);
    rows = InkedRows();
    EXPECT_GT(std::count(rows.begin(), rows.end(), true), 0) << "the last line is in sight";
}

TEST_F(TradeLogViewTest, text_read_out_and_copied_joins_lines_with_crlf) {
    view_->SetLines(TTextLines{u"first", u"second", u"third"});
    EXPECT_EQ(WholeText(), u"first\r\nsecond\r\nthird");

    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_END, {VK_SHIFT});
    Key(VK_INSERT, {VK_CONTROL});
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const std::wstring copied(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(copied, L"first\r\nsecond") << "Ctrl+Insert copies as Ctrl+C does";
}

} // namespace
