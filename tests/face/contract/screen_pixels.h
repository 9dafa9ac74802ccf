// Pixels read back from the screen, compared the same way whichever face put them there.
#pragma once

#include "flow/layout_table.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

// A rectangle of pixels as the screen showed it, row by row from the top-left corner, each as 0xRRGGBB. Empty when
// nothing could be read.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Rgb;

    bool Empty() const { return Rgb.empty(); }
    std::uint32_t At(int x, int y) const { return Rgb[static_cast<std::size_t>(y * Width + x)]; }
    bool operator==(const TPixels&) const = default;
};

// The colour as the pixels hold it.
constexpr std::uint32_t PixelOf(TColour colour) {
    return (std::uint32_t{colour.Red} << 16) | (std::uint32_t{colour.Green} << 8) | colour.Blue;
}

// Prints the pixels' size in test reports.
void PrintTo(const TPixels& pixels, std::ostream* out);

// How many pixels of `pixels` are none of the given colours.
int CountOtherThan(const TPixels& pixels, std::initializer_list<TColour> colours);
