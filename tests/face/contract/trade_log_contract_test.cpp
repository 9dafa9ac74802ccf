// The face contract of the signal window's trade log: the keys move a caret and Shift selects, Ctrl+A and Ctrl+C
// select all and copy to the system's clipboard, the mouse selects by dragging, and a new fill shows the top-left
// corner with nothing selected.
#include "tests/face/contract/face_contract_fixture.h"
#include "tests/face/contract/trade_log_driver.h"

#include <string>
#include <vector>

namespace {

// A text with its line breaks as line feeds alone, whichever the face joins lines with.
std::u16string WithLineFeeds(std::u16string text) {
    std::erase(text, u'\r');
    return text;
}

class TTradeLogContract {
public:
    explicit TTradeLogContract(TFaceDriver& driver) : Driver(driver), Log(TradeLogDriverOf(driver)) {}

    void Show(const TTextLines& lines) {
        Driver.SignalWindow().SetLines(TSignalControl::Memo_trade_log, lines);
        Driver.ShowSignalWindow();
        Log.SetClipboardText(u"before");
    }

    std::u16string Selection() { return WithLineFeeds(Log.TradeLogSelection()); }
    std::u16string Clipboard() { return WithLineFeeds(Log.ClipboardText()); }

    // A point on the given row of lines in sight, `x` pixels from the inner area's left edge.
    TTradeLogPoint OnRow(int row, int x) {
        const int height = Log.TradeLogLineHeight();
        return {x, kTradeLogTextMargin + row * height + height / 2};
    }

    TFaceDriver& Driver;
    TTradeLogDriver& Log;
};

const TTextLines kThreeLines{u"first", u"second", u"third"};

TEST_P(FaceContractTest, trade_log_keys_move_a_caret_and_shift_selects) {
    TTradeLogContract contract(*driver_);
    contract.Show(kThreeLines);
    using TKey = TTradeLogKey;
    struct TStep {
        TKey Key;
        bool Shift;
        bool Control;
        std::u16string Selected;
    };
    const TStep steps[] = {
        {TKey::Right, true, false, u"f"},
        {TKey::Right, true, false, u"fi"},
        {TKey::Down, true, false, u"first\nse"},
        {TKey::End, true, false, u"first\nsecond"},
        {TKey::Left, false, false, u""}, // an arrow without Shift ends the selection
        {TKey::Home, true, false, u"secon"},
        {TKey::End, true, true, u"d\nthird"}, // Ctrl+Shift+End: from the anchor to the end of the text
        {TKey::Up, false, false, u""},
        {TKey::SelectAll, false, true, u"first\nsecond\nthird"},
        {TKey::Home, false, true, u""},
        {TKey::PageDown, true, false, u"first\nsecond\n"},
    };
    for (const TStep& step : steps) {
        contract.Log.PressTradeLogKey(step.Key, step.Shift, step.Control);
        EXPECT_EQ(contract.Selection(), step.Selected) << "after key " << static_cast<int>(step.Key);
    }
}

TEST_P(FaceContractTest, trade_log_ctrl_c_copies_the_selection_to_the_clipboard_and_nothing_when_none) {
    TTradeLogContract contract(*driver_);
    contract.Show(kThreeLines);
    contract.Log.PressTradeLogKey(TTradeLogKey::Copy, false, true);
    EXPECT_EQ(contract.Clipboard(), u"before") << "nothing selected: the clipboard keeps what it had";

    contract.Log.PressTradeLogKey(TTradeLogKey::SelectAll, false, true);
    contract.Log.PressTradeLogKey(TTradeLogKey::Copy, false, true);
    EXPECT_EQ(contract.Clipboard(), u"first\nsecond\nthird");
}

TEST_P(FaceContractTest, trade_log_mouse_drag_selects) {
    TTradeLogContract contract(*driver_);
    contract.Show(kThreeLines);
    const int right = contract.Log.TradeLogInnerSize().X - 2;
    // From the start of the first line to past the end of the second.
    contract.Log.DragInTradeLog(contract.OnRow(0, 1), {contract.OnRow(1, right / 2), contract.OnRow(1, right)});
    EXPECT_EQ(contract.Selection(), u"first\nsecond");
    // Backwards within the last line.
    contract.Log.DragInTradeLog(contract.OnRow(2, right), {contract.OnRow(2, 1)});
    EXPECT_EQ(contract.Selection(), u"third");
    // A click without a drag selects nothing.
    contract.Log.DragInTradeLog(contract.OnRow(1, 1), {});
    EXPECT_EQ(contract.Selection(), u"");
}

TEST_P(FaceContractTest, trade_log_drag_past_the_bottom_edge_scrolls_to_lines_out_of_sight) {
    TTradeLogContract contract(*driver_);
    contract.Show(TTextLines(std::vector<std::u16string>(100, u"12:00 EUR/USD CALL 1.08412 WIN")));
    const TTradeLogPoint below{1, contract.Log.TradeLogInnerSize().Y + 10};
    contract.Log.DragInTradeLog(contract.OnRow(0, 1), {below, below, below});
    EXPECT_EQ(contract.Log.TradeLogScroll().Y, 3) << "one line a move";
    EXPECT_NE(contract.Selection(), u"");
}

TEST_P(FaceContractTest, trade_log_new_lines_show_the_top_left_corner_with_nothing_selected) {
    TTradeLogContract contract(*driver_);
    const TTextLines wide(
        std::vector<std::u16string>(60, u"12:00 EUR/USD CALL 1.08412 WIN, an entry wider than the box"));
    contract.Show(wide);
    contract.Log.PressTradeLogKey(TTradeLogKey::End, false, true);
    contract.Log.PressTradeLogKey(TTradeLogKey::Left, true, false);
    const TTradeLogPoint scrolled = contract.Log.TradeLogScroll();
    ASSERT_GT(scrolled.X, 0) << "the end of the last line is in sight";
    ASSERT_GT(scrolled.Y, 0);

    driver_->SignalWindow().SetLines(TSignalControl::Memo_trade_log, wide);

    EXPECT_EQ(contract.Log.TradeLogScroll().X, 0);
    EXPECT_EQ(contract.Log.TradeLogScroll().Y, 0);
    EXPECT_EQ(contract.Selection(), u"");
    contract.Log.PressTradeLogKey(TTradeLogKey::Right, true, false);
    EXPECT_EQ(contract.Selection(), u"1") << "the caret is at the start";
}

} // namespace
