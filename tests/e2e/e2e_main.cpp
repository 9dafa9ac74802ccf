// Runs the end-to-end scenarios; QProcess needs an application object to report on the processes it starts.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the scenarios, as the build does to register them with CTest (sanitizer builds included), runs no Qt.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
