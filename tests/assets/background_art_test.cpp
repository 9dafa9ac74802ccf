// Checks the regions of the signal window's background art: every rectangle and colour where the window expects it.
#include "tests/assets/picture_test_support.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

// Colours are 0xAARRGGBB with full alpha, so a direct comparison with a pixel also demands that it
// is opaque.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kNavy = 0xFF032548;
constexpr QRgb kFrameBlue = 0xFF00558E;
constexpr QRgb kCaptionBlue = 0xFF7ACAFF;
// Equal to kFrameBlue today, but named apart because the criteria boxes and the window frame are
// checked separately.
constexpr QRgb kCriteriaBlue = 0xFF00558E;
constexpr QRgb kSignalTop = 0xFFFFB400;
constexpr QRgb kSignalBottom = 0xFFFF8000;

// A QRect built from two points includes both corners: this panel covers columns 56 to 571, 516
// pixels, and rows 205 to 604, 400 pixels.
const QRect kChartPanel(QPoint(56, 205), QPoint(571, 604));
const QRect kSearchingInk(QPoint(263, 397), QPoint(361, 413));
const QRect kLogoPlate(QPoint(70, 54), QPoint(393, 145));
const QRect kSelectorBoxes[] = {QRect(QPoint(584, 50), QPoint(872, 94)), QRect(QPoint(584, 111), QPoint(872, 155))};
// The second box is 61 rows high and the others 60, so their positions can't be derived from one
// fixed step.
const QRect kCriteriaBoxes[] = {QRect(QPoint(595, 236), QPoint(861, 295)), QRect(QPoint(595, 305), QPoint(861, 365)),
                                QRect(QPoint(595, 376), QPoint(861, 435)), QRect(QPoint(595, 446), QPoint(861, 505))};
const QRect kSignalBox(QPoint(595, 519), QPoint(861, 604));

// The picture is decoded once for the whole suite and shared through the static Art, which the
// tests only read. The size check before each test also guards the fixed coordinates, because
// QImage::pixel must not be asked for a point outside the image.
class BackgroundArtTest : public testing::Test {
protected:
    static void SetUpTestSuite() { Art = new QImage(CommittedPicture(QStringLiteral("images/signal_background.png"))); }
    static void TearDownTestSuite() {
        delete Art;
        Art = nullptr;
    }
    void SetUp() override { ASSERT_EQ(Art->size(), QSize(934, 784)); }

    static QRgb At(int x, int y) { return Art->pixel(x, y); }

    // Bounding rectangle of the pixels inside area that the predicate picks; empty when none does.
    template <typename Pick> static QRect ExtentOf(const QRect& area, Pick pick) {
        // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. Picks at
        // (3, 5) and (7, 6) end as columns 3 to 7 and rows 5 to 6.
        QRect extent;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (pick(At(x, y))) {
                    extent |= QRect(x, y, 1, 1);
                }
            }
        }
        return extent;
    }

    static inline QImage* Art = nullptr;
};

struct TSample {
    const char* Where;
    int X;
    int Y;
    QRgb Colour;
};

TEST_F(BackgroundArtTest, flat_regions_have_their_exact_colours) {
    const TSample samples[] = {
        {"top-left margin", 0, 0, kWhite},
        {"left margin", 19, 400, kWhite},
        {"top margin", 400, 19, kWhite},
        {"right margin", 912, 400, kWhite},
        {"bottom margin", 400, 762, kWhite},
        {"bottom-right corner", 933, 783, kWhite},
        {"outside the rounded corner", 20, 20, kWhite},
        {"left border outer", 20, 400, kFrameBlue},
        {"left border inner", 21, 400, kFrameBlue},
        {"right border", 911, 400, kFrameBlue},
        {"right border inner", 910, 400, kFrameBlue},
        {"top border", 400, 20, kFrameBlue},
        {"bottom border", 400, 761, kFrameBlue},
        {"panel between logo and chart", 450, 180, kNavy},
        {"panel between chart and criteria", 585, 400, kNavy},
        {"panel beside the caption", 450, 72, kNavy},
        {"panel low left", 300, 700, kNavy},
        {"first selector inside", 860, 60, kCaptionBlue},
        {"second selector inside", 860, 150, kCaptionBlue},
        {"first selector border", 584, 72, kWhite},
        {"second selector border", 872, 133, kWhite},
        {"chart panel middle", 150, 300, kWhite},
        {"chart panel low right", 500, 560, kWhite},
        {"signal box top row", 700, 520, kSignalTop},
        {"signal box bottom row", 700, 603, kSignalBottom},
    };
    // Non-fatal checks, so one run reports every wrong sample with its place.
    for (const TSample& sample : samples) {
        EXPECT_EQ(Hex(At(sample.X, sample.Y)), Hex(sample.Colour))
            << sample.Where << " at " << sample.X << "," << sample.Y;
    }
}

TEST_F(BackgroundArtTest, panel_glows_just_inside_its_border_and_not_beyond) {
    // Column 22 is the first one inside the two-pixel border at 20 and 21. Navy has green 37 and
    // blue 72, so the glow must exceed 52 and 102 there, be weaker by column 30 and be gone at
    // column 45.
    const QRgb edge = At(22, 400);
    EXPECT_GT(qBlue(edge), qBlue(kNavy) + 30) << Hex(edge);
    EXPECT_GT(qGreen(edge), qGreen(kNavy) + 15) << Hex(edge);
    EXPECT_GT(Luminance(At(22, 400)), Luminance(At(30, 400)));
    EXPECT_EQ(Hex(At(45, 680)), Hex(kNavy));
}

TEST_F(BackgroundArtTest, area_below_the_signal_box_is_empty_panel) {
    // Starts one row under the signal box, whose last row is 604.
    const QRect below(QPoint(596, 605), QPoint(859, 740));
    EXPECT_TRUE(ExtentOf(below, [](QRgb colour) { return colour != kNavy; }).isEmpty());
}

TEST_F(BackgroundArtTest, logo_plate_is_light_grey_with_a_logo_on_it) {
    for (const QPoint point : {QPoint(76, 100), QPoint(386, 62), QPoint(386, 138)}) {
        const QRgb colour = At(point.x(), point.y());
        EXPECT_GT(Luminance(colour), 200) << Hex(colour);
        // Allows a slight cool tint, but blue may not lead red by 20 or more.
        EXPECT_LT(qBlue(colour) - qRed(colour), 20) << Hex(colour);
    }
    const QRect darkInk = ExtentOf(kLogoPlate, [](QRgb colour) { return Luminance(colour) < 80; });
    // QRect::contains is false for a null rectangle, so this also fails when the plate has no dark
    // pixel at all.
    EXPECT_TRUE(kLogoPlate.contains(darkInk));
    EXPECT_GT(darkInk.width(), 200);
    const QRect redCap = ExtentOf(kLogoPlate, [](QRgb c) { return qRed(c) > 170 && qGreen(c) < 80 && qBlue(c) < 80; });
    EXPECT_FALSE(redCap.isEmpty());
    // Columns 69 and 394 are the direct neighbours of the plate, which pins both of its side
    // edges.
    EXPECT_EQ(Hex(At(69, 100)), Hex(kNavy));
    EXPECT_EQ(Hex(At(394, 100)), Hex(kNavy));
}

TEST_F(BackgroundArtTest, captions_start_at_their_column) {
    for (const QRect& box : kSelectorBoxes) {
        // The strip ends at column 583, right before the selector box, so the box's white border
        // does not count as caption.
        const QRect captionRows(QPoint(440, box.top()), QPoint(583, box.bottom()));
        // Any pixel that is not exact navy counts, including the smoothed rims of the letters, so
        // the column 474 is that of the faintest ink.
        const QRect caption = ExtentOf(captionRows, [](QRgb colour) { return colour != kNavy; });
        EXPECT_EQ(caption.left(), 474);
        EXPECT_LT(caption.right(), 584);
        const QRect bright = ExtentOf(captionRows, [](QRgb colour) { return Near(colour, kCaptionBlue, 12); });
        EXPECT_FALSE(bright.isEmpty()) << "caption text is not in the caption blue";
    }
}

TEST_F(BackgroundArtTest, selector_boxes_hold_white_text_and_sit_exactly_in_place) {
    for (const QRect& box : kSelectorBoxes) {
        // Navy just outside each side and white on the top and bottom rows fix the box to the
        // pixel; a shift by one breaks a check.
        EXPECT_EQ(Hex(At(box.left() - 1, box.center().y())), Hex(kNavy));
        EXPECT_EQ(Hex(At(box.right() + 1, box.center().y())), Hex(kNavy));
        EXPECT_EQ(Hex(At(box.center().x(), box.top() - 1)), Hex(kNavy));
        EXPECT_EQ(Hex(At(box.center().x(), box.bottom() + 1)), Hex(kNavy));
        EXPECT_EQ(Hex(At(box.center().x(), box.top())), Hex(kWhite));
        EXPECT_EQ(Hex(At(box.center().x(), box.bottom())), Hex(kWhite));
        // Moves in by two pixels so that the white border is not taken for white text.
        const QRect inner = box.adjusted(2, 2, -2, -2);
        const QRect text = ExtentOf(inner, [](QRgb colour) { return colour == kWhite; });
        EXPECT_GT(text.width(), 50);
        EXPECT_LT(text.left(), 620);
    }
}

TEST_F(BackgroundArtTest, chart_panel_has_a_soft_edge_and_the_searching_text_in_place) {
    EXPECT_EQ(Hex(At(55, 400)), Hex(kNavy));
    EXPECT_EQ(Hex(At(572, 400)), Hex(kNavy));
    EXPECT_EQ(Hex(At(300, 204)), Hex(kNavy));
    EXPECT_EQ(Hex(At(300, 605)), Hex(kNavy));
    // Each point lies on the outermost pixel of one side; the pixels one step further out were
    // just checked to be plain navy.
    for (const QPoint edge : {QPoint(56, 400), QPoint(571, 400), QPoint(300, 205), QPoint(300, 604)}) {
        const QRgb colour = At(edge.x(), edge.y());
        EXPECT_LT(Luminance(colour), 235) << Hex(colour);
        EXPECT_GT(qBlue(colour), qRed(colour)) << "edge is not blue-grey: " << Hex(colour);
    }
    // Leaves out 12 pixels on each side, so the shaded edge can't widen the measured text.
    const QRect interior = kChartPanel.adjusted(12, 12, -12, -12);
    const QRect ink = ExtentOf(interior, [](QRgb colour) { return Luminance(colour) < 245; });
    // An exact match: text moved by a pixel fails, and so does any other mark darker than the
    // limit inside the panel.
    EXPECT_EQ(ink, kSearchingInk);
    const QRect darkest = ExtentOf(interior, [](QRgb colour) { return Near(colour, kNavy, 10); });
    EXPECT_GT(darkest.width(), 80) << "the text is not in dark navy";
}

TEST_F(BackgroundArtTest, criteria_boxes_are_blue_with_a_light_border_and_white_text_from_their_column) {
    for (const QRect& box : kCriteriaBoxes) {
        for (const QPoint border : {QPoint(box.left(), box.center().y()), QPoint(box.right(), box.center().y()),
                                    QPoint(box.center().x(), box.top()), QPoint(box.center().x(), box.bottom())}) {
            // The border is only required to be clearly lighter than the fill, by more than 40
            // levels of luminance, not to have one exact colour.
            EXPECT_GT(Luminance(At(border.x(), border.y())), Luminance(kCriteriaBlue) + 40);
        }
        EXPECT_EQ(Hex(At(box.left() - 1, box.center().y())), Hex(kNavy));
        EXPECT_EQ(Hex(At(box.right() + 1, box.center().y())), Hex(kNavy));
        EXPECT_EQ(Hex(At(box.center().x(), box.top() - 1)), Hex(kNavy));
        EXPECT_EQ(Hex(At(box.center().x(), box.bottom() + 1)), Hex(kNavy));
        // The marks cover the right end of the box and must meet plain box colour there.
        const QRect markArea(QPoint(800, box.top() + 1), QPoint(box.right() - 1, box.bottom() - 1));
        EXPECT_TRUE(ExtentOf(markArea, [](QRgb colour) { return colour != kCriteriaBlue; }).isEmpty());
        const QRect text = ExtentOf(box.adjusted(1, 1, -1, -1), [](QRgb colour) { return colour != kCriteriaBlue; });
        // All four boxes must start their text at column 610, 15 pixels from the box's left edge.
        EXPECT_EQ(text.left(), 610);
        EXPECT_LT(text.right(), 800);
        EXPECT_FALSE(ExtentOf(text, [](QRgb colour) { return colour == kWhite; }).isEmpty());
    }
}

TEST_F(BackgroundArtTest, signal_box_shades_from_amber_to_orange_inside_a_darker_border) {
    // Checks only the rows directly above and below the box; the border itself follows in the
    // loop.
    EXPECT_EQ(Hex(At(kSignalBox.center().x(), kSignalBox.top() - 1)), Hex(kNavy));
    EXPECT_EQ(Hex(At(kSignalBox.center().x(), kSignalBox.bottom() + 1)), Hex(kNavy));
    for (const QPoint border : {QPoint(595, 560), QPoint(861, 560), QPoint(700, 519), QPoint(700, 604)}) {
        const QRgb colour = At(border.x(), border.y());
        EXPECT_LT(qRed(colour), 240) << Hex(colour);
        EXPECT_GT(qRed(colour), qGreen(colour) + 60) << Hex(colour);
        EXPECT_LT(qBlue(colour), 40) << Hex(colour);
    }
    // One above the largest channel value, so the first row passes whatever its green is.
    int previousGreen = 256;
    for (int y = 520; y <= 603; y += 6) {
        const int green = qGreen(At(700, y));
        // Equal neighbours are allowed: green falls only from 180 to 128 over the box's 84 inner
        // rows, so a shade may repeat. The loop samples every sixth row, 520 to 598.
        EXPECT_LE(green, previousGreen);
        previousGreen = green;
    }
    const QRect interior = kSignalBox.adjusted(1, 1, -1, -1);
    // Both end colours of the gradient have red 255 and blue 0, so only green may vary. Ink that
    // changes red or blue anywhere inside the border makes the extent non-empty.
    EXPECT_TRUE(ExtentOf(interior, [](QRgb colour) { return qRed(colour) != 255 || qBlue(colour) != 0; }).isEmpty())
        << "something is printed in the signal box";
}

} // namespace
} // namespace varnolite::assettest
