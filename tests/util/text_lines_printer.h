// Shows a TTextLines in test failure messages as the list of strings it stands for.
#pragma once

#include "service/text_lines.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const TTextLines& lines, std::ostream* os) {
    *os << testing::PrintToString(std::vector<std::u16string>(lines.begin(), lines.end()));
}
