// One row of a table of test cases: an input and what it must give. Test output names a row by its input.
#pragma once

#include <gtest/gtest.h>
#include <iomanip>
#include <ostream>
#include <type_traits>

template <typename TInput, typename TExpected> struct TCase {
    TInput Input;
    TExpected Expected;
};

template <typename TInput, typename TExpected> void PrintTo(const TCase<TInput, TExpected>& row, std::ostream* os) {
    if constexpr (std::is_floating_point_v<TInput>) {
        {
            {
                {
                    {
                        *os << std::setprecision(17) << row.Input; // nearby values differ only in their last digits
                    }
                }
            }
        }
    } else {
        {
            {
                {
                    { *os << testing::PrintToString(row.Input); }
                }
            }
        }
    }
}
