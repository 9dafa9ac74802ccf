// Which resource of the program file holds each picture of the layouts.
#include "win32/picture_names.h"

#include "assets/windows/resource_names.h"

#include <array>
#include <cstring>
#include <utility>

// Compares the whole name, case included, with each row of a fixed table, so "chart.png" is found
// but "Chart.png" gives null.
const wchar_t* PictureResourceName(const char* fileName) {
    namespace names = varnolite::resource_names;
    // The stated size must match the rows: a larger one would leave null names for strcmp to read.
    static constexpr std::array<std::pair<const char*, const wchar_t*>, 5> kNames{{
        {"signal_background.png", names::kBackgroundArt},
        {"chart.png", names::kChartPicture},
        {"mark_cross.png", names::kCrossMark},
        {"mark_tick.png", names::kTickMark},
        {"dialog_art.jpg", names::kDialogArt},
    }};
    for (const auto& [file, resource] : kNames) {
        if (std::strcmp(file, fileName) == 0) {
            return resource;
        }
    }
    return nullptr;
}
