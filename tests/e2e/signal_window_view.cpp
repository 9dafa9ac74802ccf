// Reading what the signal window shows from a picture of its client area: the criterion marks, the chart and the pair
// notice.
#include "tests/e2e/signal_window_view.h"

#include "tests/e2e/colour_census.h"

#include <array>

namespace {

const QSize kClientSize(934, 784);

// The four mark rectangles; a criterion's tick and cross share one.
const std::array<QRect, 4> kMarkAreas = {QRect(806, 237, 46, 57), QRect(806, 307, 46, 57), QRect(806, 378, 46, 57),
                                         QRect(806, 447, 46, 57)};

// A part of the chart picture (58, 207, 512 x 396) that the status line, which lies over the panel's lower right,
// never covers.
const QRect kChartSample(70, 220, 300, 300);

// The two ends of the pair selector (592, 56, 273 x 33) inside its border: one holds the pair's name, the other the
// drop-down arrow.
const QRect kPairLeftEnd(596, 60, 85, 25);
const QRect kPairRightEnd(776, 60, 85, 25);

// The pair notice's panel; beneath it lie the dark chart and the blue criteria box, never white.
const QRect kNoticeArea(265, 300, 400, 49);

// The inside of the trade log's box (596, 614, 264 x 137), within its border.
const QRect kTradeLogArea(598, 616, 260, 133);

} // namespace

TSignalWindowView::TSignalWindowView(QImage clientArea) : image_(std::move(clientArea)) {}

bool TSignalWindowView::HasWindowSize() const {
    return image_.size() == kClientSize;
}

TMark TSignalWindowView::Mark(int criterion) const {
    const TColourCensus census = TColourCensus::Of(image_, kMarkAreas.at(static_cast<std::size_t>(criterion - 1)));
    if (!census.Inside) {
        return TMark::Unclear;
    }
    // A disc covers about half of its rectangle; the bare box has neither colour.
    if (census.Green >= 0.15 && census.Red < 0.05) {
        return TMark::Tick;
    }
    if (census.Red >= 0.15 && census.Green < 0.05) {
        return TMark::Cross;
    }
    if (census.Green < 0.02 && census.Red < 0.02) {
        return TMark::None;
    }
    return TMark::Unclear;
}

TChart TSignalWindowView::Chart() const {
    const TColourCensus census = TColourCensus::Of(image_, kChartSample);
    if (census.Dark >= 0.5) {
        return TChart::Shown;
    }
    if (census.Bright >= 0.5) {
        return TChart::Hidden;
    }
    return TChart::Unclear;
}

bool TSignalWindowView::PairReadsLeftToRight() const {
    return TColourCensus::Of(image_, kPairLeftEnd).Ink > TColourCensus::Of(image_, kPairRightEnd).Ink;
}

bool TSignalWindowView::NoticeShown() const {
    // The panel is white apart from its text and its border.
    return TColourCensus::Of(image_, kNoticeArea).Bright >= 0.5;
}

QImage TSignalWindowView::TradeLog() const {
    return image_.copy(kTradeLogArea);
}

QString TSignalWindowView::Describe() const {
    QString text = QString("client %1x%2").arg(image_.width()).arg(image_.height());
    for (int criterion = 1; criterion <= 4; ++criterion) {
        text += QString("; mark %1: %2 (%3)")
                    .arg(criterion)
                    .arg(Name(Mark(criterion)))
                    .arg(TColourCensus::Of(image_, kMarkAreas.at(static_cast<std::size_t>(criterion - 1))).Text());
    }
    return text + "; chart: " + Name(Chart()) + " (" + TColourCensus::Of(image_, kChartSample).Text() + ")" +
           "; notice: " + (NoticeShown() ? "shown" : "hidden") + " (" + TColourCensus::Of(image_, kNoticeArea).Text() +
           ")";
}

QString TSignalWindowView::Name(TMark mark) {
    switch (mark) {
    case TMark::None:
        return "none";
    case TMark::Tick:
        return "tick";
    case TMark::Cross:
        return "cross";
    case TMark::Unclear:
        break;
    }
    return "unclear";
}

QString TSignalWindowView::Name(TChart chart) {
    switch (chart) {
    case TChart::Shown:
        return "shown";
    case TChart::Hidden:
        return "hidden";
    case TChart::Unclear:
        break;
    }
    return "unclear";
}
