// How the error box fits a message into the screen: the longest start of it that the box can show whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Whether the box, given `candidate` as its text, shows all of it within the room it has on the screen. The face
// answers by laying the text out in its own font; longer starts of a text never fit where shorter ones do not.
using TMessageFits = std::function<bool(const std::u16string& candidate)>;

// The room the box's text may take, and the font's measures, in one face's pixels.
struct TMessageRoom {
    int Width = 0;
    int Height = 0;
    int LineHeight = 1;       // distance from one line to the next
    int NarrowestAdvance = 1; // advance of a full stop, about the narrowest glyph
};

// A length of `text` at least that of what could be seen in `room`, for all but freak texts: no more lines than fit
// its height, and no more characters than fill all those lines with full stops. Laying out a text far longer than
// could ever be seen takes long, so a face cuts to this before it lays anything out.
std::size_t MostVisibleLength(std::u16string_view text, const TMessageRoom& room);

// What the box shows of `whole`: its start of `mostVisible` units (all of it when that is its length), cut with an
// ellipsis, when that fits; otherwise the longest start that fits, found by halving, cut with an ellipsis.
std::u16string FittedMessage(std::u16string_view whole, std::size_t mostVisible, const TMessageFits& fits);

// The log line that keeps a message the box showed cut: whoever debugs the program reads it whole there.
std::u16string CutMessageLogLine(std::u16string_view whole);
