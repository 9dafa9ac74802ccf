// Runs the end-to-end scenarios; QProcess needs an application object to report on the processes it starts.
#include "tests/e2e/program_under_test.h"

#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr char kProgramOption[] = "--program=";

} // namespace

// Besides GoogleTest's own options: --program=linux (the default) or --program=windows (the 64-bit Windows program
// under Wine), the program that every scenario of the run drives.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kProgramOption, std::strlen(kProgramOption)) == 0 &&
            !TProgramUnderTest::Choose(QString::fromLocal8Bit(argv[i] + std::strlen(kProgramOption)))) {
            std::cerr << "unknown program " << argv[i] << "; the choices are linux and windows\n";
            return 2;
        }
    }
    // Listing the scenarios, as the build does to register them with CTest (sanitizer builds included), runs no Qt.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
