// Checks the regions of the signal window's background art: every rectangle and colour where the window expects it.
#include "picture_test_support.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb navy = 0xFF032548;
constexpr QRgb frameBlue = 0xFF00558E;
constexpr QRgb captionBlue = 0xFF7ACAFF;
constexpr QRgb criteriaBlue = 0xFF00558E;
constexpr QRgb signalTop = 0xFFFFB400;
constexpr QRgb signalBottom = 0xFFFF8000;

const QRect chartPanel(QPoint(56, 205), QPoint(571, 604));
const QRect searchingInk(QPoint(263, 397), QPoint(361, 413));
const QRect logoPlate(QPoint(70, 54), QPoint(393, 145));
const QRect selectorBoxes[] = {QRect(QPoint(584, 50), QPoint(872, 94)), QRect(QPoint(584, 111), QPoint(872, 155))};
const QRect criteriaBoxes[] = {QRect(QPoint(595, 236), QPoint(861, 295)), QRect(QPoint(595, 305), QPoint(861, 365)),
                               QRect(QPoint(595, 376), QPoint(861, 435)), QRect(QPoint(595, 446), QPoint(861, 505))};
const QRect signalBox(QPoint(595, 519), QPoint(861, 604));

class BackgroundArtTest : public testing::Test {
protected:
    static void SetUpTestSuite() { art = new QImage(committedPicture(QStringLiteral("images/signal_background.png"))); }
    static void TearDownTestSuite() {
        delete art;
        art = nullptr;
    }
    void SetUp() override { ASSERT_EQ(art->size(), QSize(934, 784)); }

    static QRgb at(int x, int y) { return art->pixel(x, y); }

    // Bounding rectangle of the pixels inside area that the predicate picks; empty when none does.
    template <typename Pick> static QRect extentOf(const QRect& area, Pick pick) {
        QRect extent;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (pick(at(x, y))) {
                    extent |= QRect(x, y, 1, 1);
                }
            }
        }
        return extent;
    }

    static inline QImage* art = nullptr;
};

struct Sample {
    const char* where;
    int x;
    int y;
    QRgb colour;
};

TEST_F(BackgroundArtTest, flat_regions_have_their_exact_colours) {
    const Sample samples[] = {
        {"top-left margin", 0, 0, white},
        {"left margin", 19, 400, white},
        {"top margin", 400, 19, white},
        {"right margin", 912, 400, white},
        {"bottom margin", 400, 762, white},
        {"bottom-right corner", 933, 783, white},
        {"outside the rounded corner", 20, 20, white},
        {"left border outer", 20, 400, frameBlue},
        {"left border inner", 21, 400, frameBlue},
        {"right border", 911, 400, frameBlue},
        {"right border inner", 910, 400, frameBlue},
        {"top border", 400, 20, frameBlue},
        {"bottom border", 400, 761, frameBlue},
        {"panel between logo and chart", 450, 180, navy},
        {"panel between chart and criteria", 585, 400, navy},
        {"panel beside the caption", 450, 72, navy},
        {"panel low left", 300, 700, navy},
        {"first selector inside", 860, 60, captionBlue},
        {"second selector inside", 860, 150, captionBlue},
        {"first selector border", 584, 72, white},
        {"second selector border", 872, 133, white},
        {"chart panel middle", 150, 300, white},
        {"chart panel low right", 500, 560, white},
        {"signal box top row", 700, 520, signalTop},
        {"signal box bottom row", 700, 603, signalBottom},
    };
    for (const Sample& sample : samples) {
        EXPECT_EQ(hex(at(sample.x, sample.y)), hex(sample.colour))
            << sample.where << " at " << sample.x << "," << sample.y;
    }
}

TEST_F(BackgroundArtTest, panel_glows_just_inside_its_border_and_not_beyond) {
    const QRgb edge = at(22, 400);
    EXPECT_GT(qBlue(edge), qBlue(navy) + 30) << hex(edge);
    EXPECT_GT(qGreen(edge), qGreen(navy) + 15) << hex(edge);
    EXPECT_GT(luminance(at(22, 400)), luminance(at(30, 400)));
    EXPECT_EQ(hex(at(45, 680)), hex(navy));
}

TEST_F(BackgroundArtTest, area_below_the_signal_box_is_empty_panel) {
    const QRect below(QPoint(596, 605), QPoint(859, 740));
    EXPECT_TRUE(extentOf(below, [](QRgb colour) { return colour != navy; }).isEmpty());
}

TEST_F(BackgroundArtTest, logo_plate_is_light_grey_with_a_logo_on_it) {
    for (const QPoint point : {QPoint(76, 100), QPoint(386, 62), QPoint(386, 138)}) {
        const QRgb colour = at(point.x(), point.y());
        EXPECT_GT(luminance(colour), 200) << hex(colour);
        EXPECT_LT(qBlue(colour) - qRed(colour), 20) << hex(colour);
    }
    const QRect darkInk = extentOf(logoPlate, [](QRgb colour) { return luminance(colour) < 80; });
    EXPECT_TRUE(logoPlate.contains(darkInk));
    EXPECT_GT(darkInk.width(), 200);
    const QRect redCap = extentOf(logoPlate, [](QRgb c) { return qRed(c) > 170 && qGreen(c) < 80 && qBlue(c) < 80; });
    EXPECT_FALSE(redCap.isEmpty());
    EXPECT_EQ(hex(at(69, 100)), hex(navy));
    EXPECT_EQ(hex(at(394, 100)), hex(navy));
}

TEST_F(BackgroundArtTest, captions_start_at_their_column) {
    for (const QRect& box : selectorBoxes) {
        const QRect captionRows(QPoint(440, box.top()), QPoint(583, box.bottom()));
        const QRect caption = extentOf(captionRows, [](QRgb colour) { return colour != navy; });
        EXPECT_EQ(caption.left(), 474);
        EXPECT_LT(caption.right(), 584);
        const QRect bright = extentOf(captionRows, [](QRgb colour) { return near(colour, captionBlue, 12); });
        EXPECT_FALSE(bright.isEmpty()) << "caption text is not in the caption blue";
    }
}

TEST_F(BackgroundArtTest, selector_boxes_hold_white_text_and_sit_exactly_in_place) {
    for (const QRect& box : selectorBoxes) {
        EXPECT_EQ(hex(at(box.left() - 1, box.center().y())), hex(navy));
        EXPECT_EQ(hex(at(box.right() + 1, box.center().y())), hex(navy));
        EXPECT_EQ(hex(at(box.center().x(), box.top() - 1)), hex(navy));
        EXPECT_EQ(hex(at(box.center().x(), box.bottom() + 1)), hex(navy));
        EXPECT_EQ(hex(at(box.center().x(), box.top())), hex(white));
        EXPECT_EQ(hex(at(box.center().x(), box.bottom())), hex(white));
        const QRect inner = box.adjusted(2, 2, -2, -2);
        const QRect text = extentOf(inner, [](QRgb colour) { return colour == white; });
        EXPECT_GT(text.width(), 50);
        EXPECT_LT(text.left(), 620);
    }
}

TEST_F(BackgroundArtTest, chart_panel_has_a_soft_edge_and_the_searching_text_in_place) {
    EXPECT_EQ(hex(at(55, 400)), hex(navy));
    EXPECT_EQ(hex(at(572, 400)), hex(navy));
    EXPECT_EQ(hex(at(300, 204)), hex(navy));
    EXPECT_EQ(hex(at(300, 605)), hex(navy));
    for (const QPoint edge : {QPoint(56, 400), QPoint(571, 400), QPoint(300, 205), QPoint(300, 604)}) {
        const QRgb colour = at(edge.x(), edge.y());
        EXPECT_LT(luminance(colour), 235) << hex(colour);
        EXPECT_GT(qBlue(colour), qRed(colour)) << "edge is not blue-grey: " << hex(colour);
    }
    const QRect interior = chartPanel.adjusted(12, 12, -12, -12);
    const QRect ink = extentOf(interior, [](QRgb colour) { return luminance(colour) < 245; });
    EXPECT_EQ(ink, searchingInk);
    const QRect darkest = extentOf(interior, [](QRgb colour) { return near(colour, navy, 10); });
    EXPECT_GT(darkest.width(), 80) << "the text is not in dark navy";
}

TEST_F(BackgroundArtTest, criteria_boxes_are_blue_with_a_light_border_and_white_text_from_their_column) {
    for (const QRect& box : criteriaBoxes) {
        for (const QPoint border : {QPoint(box.left(), box.center().y()), QPoint(box.right(), box.center().y()),
                                    QPoint(box.center().x(), box.top()), QPoint(box.center().x(), box.bottom())}) {
            EXPECT_GT(luminance(at(border.x(), border.y())), luminance(criteriaBlue) + 40);
        }
        EXPECT_EQ(hex(at(box.left() - 1, box.center().y())), hex(navy));
        EXPECT_EQ(hex(at(box.right() + 1, box.center().y())), hex(navy));
        EXPECT_EQ(hex(at(box.center().x(), box.top() - 1)), hex(navy));
        EXPECT_EQ(hex(at(box.center().x(), box.bottom() + 1)), hex(navy));
        // The marks cover the right end of the box and must meet plain box colour there.
        const QRect markArea(QPoint(800, box.top() + 1), QPoint(box.right() - 1, box.bottom() - 1));
        EXPECT_TRUE(extentOf(markArea, [](QRgb colour) { return colour != criteriaBlue; }).isEmpty());
        const QRect text = extentOf(box.adjusted(1, 1, -1, -1), [](QRgb colour) { return colour != criteriaBlue; });
        EXPECT_EQ(text.left(), 610);
        EXPECT_LT(text.right(), 800);
        EXPECT_FALSE(extentOf(text, [](QRgb colour) { return colour == white; }).isEmpty());
    }
}

TEST_F(BackgroundArtTest, signal_box_shades_from_amber_to_orange_inside_a_darker_border) {
    EXPECT_EQ(hex(at(signalBox.center().x(), signalBox.top() - 1)), hex(navy));
    EXPECT_EQ(hex(at(signalBox.center().x(), signalBox.bottom() + 1)), hex(navy));
    for (const QPoint border : {QPoint(595, 560), QPoint(861, 560), QPoint(700, 519), QPoint(700, 604)}) {
        const QRgb colour = at(border.x(), border.y());
        EXPECT_LT(qRed(colour), 240) << hex(colour);
        EXPECT_GT(qRed(colour), qGreen(colour) + 60) << hex(colour);
        EXPECT_LT(qBlue(colour), 40) << hex(colour);
    }
    int previousGreen = 256;
    for (int y = 520; y <= 603; y += 6) {
        const int green = qGreen(at(700, y));
        EXPECT_LE(green, previousGreen);
        previousGreen = green;
    }
    const QRect interior = signalBox.adjusted(1, 1, -1, -1);
    EXPECT_TRUE(extentOf(interior, [](QRgb colour) { return qRed(colour) != 255 || qBlue(colour) != 0; }).isEmpty())
        << "something is printed in the signal box";
}

} // namespace
} // namespace varnolite::assettest
