// The signal window beyond its controls: the history of shown signals, the notice when the user works elsewhere,
// the mute and the history opened from the menu.
#include "flow/signal_notice.h"
#include "tests/flow/signal_flow_fixture.h"
#include "tests/util/case_name.h"
#include "tests/util/signal_replies.h"

#include <algorithm>

namespace {

// Counts exact matches of the whole entry, so "checked MuteAlert 1" and "checked MuteAlert 0" are
// told apart.
std::size_t Count(const TScriptedSignalFace& face, const std::string& call) {
    return static_cast<std::size_t>(std::count(face.Calls.begin(), face.Calls.end(), call));
}

} // namespace

TEST_F(SignalFlowTest, every_shown_signal_is_kept_with_its_pair_criteria_and_whether_it_changed) {
    Create(SignalReply("1", "0", "1", "0", "1", "a|b"));
    // The selection changes after creation, so the first entry carries the first pair, Eur/Usd,
    // and the later ones Aud/Usd.
    face_.Select(2);
    Refresh(SignalReply("1", "0", "1", "0", "1", "c"));
    Refresh("");          // no answer: nothing shown, nothing kept
    Refresh("v1.7v;a;b"); // a record too short to read: the chart only
    Refresh(SignalReply("0", "0", "0", "0", "5", ""));

    // Five refreshes leave three entries, as the empty and the short reply add none. The second
    // entry repeats CALL and is unchanged; in the third the code "5" reads as NO TRADE, a change
    // from CALL.
    ASSERT_EQ(history_.Kept.size(), 3U);
    EXPECT_EQ(history_.Kept[0].Pair, u"Eur/Usd");
    EXPECT_EQ(history_.Kept[0].Criteria, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(history_.Kept[0].Signal, u"CALL");
    EXPECT_TRUE(history_.Kept[0].Changed) << "the window starts with NO TRADE";
    EXPECT_EQ(history_.Kept[1].Pair, u"Aud/Usd");
    EXPECT_FALSE(history_.Kept[1].Changed);
    EXPECT_EQ(history_.Kept[2].Signal, u"NO TRADE");
    EXPECT_TRUE(history_.Kept[2].Changed);
}

// Notices is the total over the whole sequence, creation included.
struct TNoticeCase {
    const char* Name;
    TWindowStanding Standing;
    std::vector<std::string> Replies; // the first refresh's reply, then timed refreshes
    std::size_t Notices;
};

class NoticeTest : public SignalFlowTest, public ::testing::WithParamInterface<TNoticeCase> {};

TEST_P(NoticeTest, a_changed_signal_asks_for_attention_only_when_the_window_is_behind) {
    const TNoticeCase& c = GetParam();
    // Set before Create, because the first refresh runs inside it and can already ask for
    // attention.
    face_.WindowStanding = c.Standing;
    Create(c.Replies.front());
    for (std::size_t i = 1; i < c.Replies.size(); ++i) {
        Refresh(c.Replies[i]);
    }
    EXPECT_EQ(face_.Notices.size(), c.Notices);
}

// BehindChanged goes from NO TRADE to CALL to PUT, two changes and two notices. In BehindUnchanged
// both "0" and "7" mean NO TRADE, so nothing changes. A window not yet shown gets no notice even
// though its signal changes.
INSTANTIATE_TEST_SUITE_P(
    Standings, NoticeTest,
    ::testing::Values(TNoticeCase{"BehindChanged", TWindowStanding::Behind, {SignalReply("1"), SignalReply("2")}, 2},
                      TNoticeCase{"BehindUnchanged", TWindowStanding::Behind, {SignalReply("0"), SignalReply("7")}, 0},
                      TNoticeCase{"InFrontChanged", TWindowStanding::InFront, {SignalReply("1"), SignalReply("2")}, 0},
                      TNoticeCase{"NotShownChanged", TWindowStanding::NotShown, {SignalReply("1")}, 0}),
    CaseName<TNoticeCase>);

TEST_F(SignalFlowTest, the_notice_names_the_signal_the_pair_and_each_criterion) {
    face_.WindowStanding = TWindowStanding::Behind;
    // The pair must be selected before creation, whose first refresh already builds the notice.
    face_.Select(5);
    Create(SignalReply("1", "0", "0", "1", "2", "x"));
    ASSERT_EQ(face_.Notices.size(), 1U);
    EXPECT_EQ(face_.Notices[0].Title, u"PUT on Gbp/Usd");
    EXPECT_EQ(face_.Notices[0].Body, u"Criterion 1: met\nCriterion 2: not met\nCriterion 3: not met\nCriterion 4: met");
    EXPECT_LT(Position(face_, "alert"), Position(face_, "attention PUT on Gbp/Usd")) << "the sound first";
}

// CALL at creation gives one alert and one notice. PUT while muted adds a notice alone, which
// makes 1 and 2. After the same command has lifted the mute, CALL sounds again and brings the
// alerts to 2.
TEST_F(SignalFlowTest, mute_silences_the_alert_but_not_the_notice_until_unmuted) {
    face_.WindowStanding = TWindowStanding::Behind;
    CreateShown(SignalReply("1"));
    form_.CommandChosen(TSignalCommand::MuteAlert);
    EXPECT_TRUE(form_.Muted());
    EXPECT_TRUE(face_.MuteChecked);
    Refresh(SignalReply("2"));
    EXPECT_EQ(face_.Alerts, 1) << "only the first signal, before the mute";
    EXPECT_EQ(face_.Notices.size(), 2U);

    form_.CommandChosen(TSignalCommand::MuteAlert);
    EXPECT_FALSE(face_.MuteChecked);
    Refresh(SignalReply("1"));
    EXPECT_EQ(face_.Alerts, 2);
    // The command toggles, so two choices must report exactly one check and one uncheck; a refresh
    // must not report the state again.
    EXPECT_EQ(Count(face_, "checked MuteAlert 1"), 1U);
    EXPECT_EQ(Count(face_, "checked MuteAlert 0"), 1U);
}

TEST_F(SignalFlowTest, open_history_hands_the_file_to_the_desktop_and_survives_every_failure) {
    // Any non-empty path will do, since the scripted face records it and opens nothing.
    history_.File = TFilePath(4, 'h');
    form_.CommandChosen(TSignalCommand::OpenSignalHistory);
    ASSERT_EQ(face_.Opened.size(), 1U);
    EXPECT_EQ(face_.Opened[0], *history_.File);

    // The refused attempt is still recorded and brings Opened to 2. The third command has no file,
    // so it never reaches the desktop and the count stays at 2.
    face_.DesktopOpens = false;
    form_.CommandChosen(TSignalCommand::OpenSignalHistory);
    history_.File.reset();
    form_.CommandChosen(TSignalCommand::OpenSignalHistory);
    EXPECT_EQ(face_.Opened.size(), 2U) << "no file: nothing to open";
    EXPECT_FALSE(face_.Terminated);
}
