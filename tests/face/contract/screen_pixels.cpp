// Pixels read back from the screen.
#include "tests/face/contract/screen_pixels.h"

#include <algorithm>

// Keeps failed pixel comparisons readable by printing only dimensions, and counts pixels by exact
// colour, so a slightly different shade counts as other.
void PrintTo(const TPixels& pixels, std::ostream* out) {
    *out << pixels.Width << "x" << pixels.Height << " pixels";
}

int CountOtherThan(const TPixels& pixels, std::initializer_list<TColour> colours) {
    return static_cast<int>(std::count_if(pixels.Rgb.begin(), pixels.Rgb.end(), [&](std::uint32_t pixel) {
        // With no colours given, none_of holds for every pixel and all are counted; empty pixels
        // give 0.
        return std::none_of(colours.begin(), colours.end(),
                            [&](const TColour& colour) { return PixelOf(colour) == pixel; });
    }));
}
