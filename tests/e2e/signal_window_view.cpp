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

} // namespace

SignalWindowView::SignalWindowView(QImage clientArea) : image_(std::move(clientArea)) {}

bool SignalWindowView::hasWindowSize() const {
    return image_.size() == kClientSize;
}

Mark SignalWindowView::mark(int criterion) const {
    const ColourCensus census = ColourCensus::of(image_, kMarkAreas.at(static_cast<std::size_t>(criterion - 1)));
    if (!census.inside) {
        return Mark::Unclear;
    }
    // A disc covers about half of its rectangle; the bare box has neither colour.
    if (census.green >= 0.15 && census.red < 0.05) {
        return Mark::Tick;
    }
    if (census.red >= 0.15 && census.green < 0.05) {
        return Mark::Cross;
    }
    if (census.green < 0.02 && census.red < 0.02) {
        return Mark::None;
    }
    return Mark::Unclear;
}

Chart SignalWindowView::chart() const {
    const ColourCensus census = ColourCensus::of(image_, kChartSample);
    if (census.dark >= 0.5) {
        return Chart::Shown;
    }
    if (census.bright >= 0.5) {
        return Chart::Hidden;
    }
    return Chart::Unclear;
}

bool SignalWindowView::pairReadsLeftToRight() const {
    return ColourCensus::of(image_, kPairLeftEnd).ink > ColourCensus::of(image_, kPairRightEnd).ink;
}

bool SignalWindowView::noticeShown() const {
    // The panel is white apart from its text and its border.
    return ColourCensus::of(image_, kNoticeArea).bright >= 0.5;
}

QString SignalWindowView::describe() const {
    QString text = QString("client %1x%2").arg(image_.width()).arg(image_.height());
    for (int criterion = 1; criterion <= 4; ++criterion) {
        text += QString("; mark %1: %2 (%3)")
                    .arg(criterion)
                    .arg(name(mark(criterion)))
                    .arg(ColourCensus::of(image_, kMarkAreas.at(static_cast<std::size_t>(criterion - 1))).text());
    }
    return text + "; chart: " + name(chart()) + " (" + ColourCensus::of(image_, kChartSample).text() + ")" +
           "; notice: " + (noticeShown() ? "shown" : "hidden") + " (" + ColourCensus::of(image_, kNoticeArea).text() +
           ")";
}

QString SignalWindowView::name(Mark mark) {
    switch (mark) {
    case Mark::None:
        return "none";
    case Mark::Tick:
        return "tick";
    case Mark::Cross:
        return "cross";
    case Mark::Unclear:
        break;
    }
    return "unclear";
}

QString SignalWindowView::name(Chart chart) {
    switch (chart) {
    case Chart::Shown:
        return "shown";
    case Chart::Hidden:
        return "hidden";
    case Chart::Unclear:
        break;
    }
    return "unclear";
}
