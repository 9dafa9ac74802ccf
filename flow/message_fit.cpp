// How the error box fits a message into the screen.
#include "flow/message_fit.h"

#include "flow/text_cut.h"

#include <algorithm>

// Bounds by arithmetic how much of a message could be seen, then searches below such a bound with
// the face's own layout test, so that costly layout runs only on short candidates.
std::size_t MostVisibleLength(std::u16string_view text, const TMessageRoom& room) {
    const auto lines = static_cast<std::size_t>(std::max(1, room.Height / std::max(1, room.LineHeight)));
    const auto perLine = static_cast<std::size_t>(std::max(1, room.Width / std::max(1, room.NarrowestAdvance)));
    const std::size_t length = std::min(text.size(), lines * perLine);
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // The break that closes the last line with room ends the visible text: with two lines,
        // "a\nb\nc" gives 3.
        if (text[i] == u'\n' && ++breaks == lines) {
            return i;
        }
    }
    return length;
}

std::u16string FittedMessage(std::u16string_view whole, std::size_t mostVisible, const TMessageFits& fits) {
    std::u16string shown = CutWithEllipsis(whole, mostVisible);
    if (fits(shown)) {
        return shown;
    }
    // `fitting` units are known to fit and `failing` units not.
    std::size_t fitting = 0;
    std::size_t failing = std::min(mostVisible, whole.size());
    // Halving needs longer starts never to fit where shorter ones fail: from 10 it tries 5, then 7
    // or 2. Length 0 is never tested, so a non-empty text may end as a lone ellipsis.
    while (failing - fitting > 1) {
        const std::size_t middle = fitting + (failing - fitting) / 2;
        if (fits(CutWithEllipsis(whole, middle))) {
            fitting = middle;
        } else {
            failing = middle;
        }
    }
    return CutWithEllipsis(whole, fitting);
}

std::u16string CutMessageLogLine(std::u16string_view whole) {
    return u"A message too long for the screen was shown cut; in full: " + std::u16string(whole);
}
