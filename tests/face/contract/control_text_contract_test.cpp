// The face contract of the texts of the signal window's controls: what SetText does to each kind of control and what
// Text reads back from it, as a user would see them.
#include "flow/layout_table.h"
#include "tests/face/contract/face_contract_fixture.h"

#include <string>
#include <string_view>

namespace {

// A text with its line breaks as line feeds alone, whichever the face joins lines with.
std::u16string WithLineFeeds(std::u16string text) {
    std::erase(text, u'\r');
    return text;
}

// The first entry of the pair list, which is chosen until the user chooses another.
std::u16string FirstPair() {
    const std::string_view entries = FindControl(SignalWindowLayout(), "CB_Pair")->Content;
    const std::string_view first = entries.substr(0, entries.find('\n'));
    return {first.begin(), first.end()};
}

TEST_P(FaceContractTest, set_text_and_text_agree_on_every_kind_of_control) {
    TSignalFace& window = driver_->SignalWindow();
    const std::u16string set = u"12:00 line one\r\nline two";
    for (int index = 0; index < kSignalControlCount; ++index) {
        const auto control = static_cast<TSignalControl>(index);
        const TControlLayout* row = FindControl(SignalWindowLayout(), ControlName(control));
        const TControlKind kind = control == TSignalControl::Window || row == nullptr ? TControlKind::Label : row->Kind;
        window.SetText(control, set);
        const std::u16string read = WithLineFeeds(window.Text(control));
        switch (kind) {
        case TControlKind::Memo:
            // The text's lines become the log's lines.
            EXPECT_EQ(read, u"12:00 line one\nline two") << ControlName(control);
            break;
        case TControlKind::ComboBox:
            // A drop-down list shows the entry chosen; its entries are fixed, so a text of its own changes nothing.
            EXPECT_EQ(read, FirstPair()) << ControlName(control);
            break;
        case TControlKind::Picture:
        case TControlKind::StretchedPicture:
        case TControlKind::Panel:
            // No text to show: nothing is kept, nothing read back.
            EXPECT_EQ(read, u"") << ControlName(control);
            break;
        default:
            // The window's caption and the labels show what they are given, line break and all.
            EXPECT_EQ(read, WithLineFeeds(set)) << ControlName(control);
            break;
        }
    }
}

} // namespace
