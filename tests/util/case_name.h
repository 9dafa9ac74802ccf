// Names the cases of a table-driven test after their Name field.
#pragma once

#include <gtest/gtest.h>
#include <string>

template <typename TCase> std::string CaseName(const ::testing::TestParamInfo<TCase>& tested) {
    return tested.param.Name;
}
