// The face contract of what reaches the screen without a turn of the event loop: the notice before the pause that
// blocks the thread, and the caption before the query that blocks it. Both are read from the window system.
#include "flow/layout_table.h"
#include "flow/mainunit.h"
#include "tests/face/contract/face_contract_fixture.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;

// As long as the flow holds the notice.
constexpr auto kNoticePause = 2000ms;

TRect LaidOut(const char* control) {
    return FindControl(SignalWindowLayout(), control)->Geometry;
}

TEST_P(FaceContractTest, flushed_notice_is_on_the_screen_while_the_pause_blocks_the_thread) {
    TSignalFace& window = driver_->SignalWindow();
    driver_->ShowSignalWindow();
    // The panel lies on the window itself, so its place in the layout is its place in the client area.
    const TRect panel = LaidOut("Panel1");
    const TPixels before = driver_->ScreenPixels(panel);

    window.SetText(TSignalControl::Label1, u"Switching to Usd/Chf ...");
    window.ShowControl(TSignalControl::Panel1, true);
    window.FlushScreen();
    const TPixels during = driver_->ScreenPixelsDuringPause(panel, kNoticePause);

    ASSERT_FALSE(during.Empty());
    EXPECT_NE(during, before);
    const int right = panel.Width - 1;
    const int bottom = panel.Height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{right, 0}, std::pair{0, bottom}, std::pair{right, bottom}}) {
        EXPECT_EQ(during.At(x, y), PixelOf(kPanelBorder)) << "border at " << x << "," << y;
    }
    EXPECT_GT(CountOtherThan(during, {kPanelFill, kPanelBorder}), 100) << "the notice's text";
    EXPECT_GT(during.Width * during.Height - CountOtherThan(during, {kPanelFill}), during.Width * during.Height / 2)
        << "the panel's fill";
    // Once events flow again the screen settles on the notice as painted in full: it was already there.
    EXPECT_TRUE(driver_->WaitFor([&] { return driver_->ScreenPixels(panel) == during; }));
}

TEST_P(FaceContractTest, caption_shows_updating_on_the_screen_while_the_query_blocks) {
    driver_->ShowSignalWindow();
    ASSERT_TRUE(driver_->WaitFor([&] { return driver_->CaptionOnScreen() == kSignalWindowCaption; }));
    std::u16string captionDuringQuery;
    query_.DuringQuery = [&] { captionDuringQuery = driver_->CaptionOnScreen(); };

    driver_->Form().DoTimer();

    EXPECT_EQ(captionDuringQuery, u"Varnolite - updating ...");
    EXPECT_TRUE(driver_->WaitFor([&] { return driver_->CaptionOnScreen() == kSignalWindowCaption; }));
}

} // namespace
