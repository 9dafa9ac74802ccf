// A folder of the test's own for files it writes, and reading a file back whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

// A fresh, empty folder named after the running test (test programs of several builds may run at once, so a random
// part too); removed with everything in it when the object goes.
class TScratchFolder {
public:
    explicit TScratchFolder(std::string_view prefix) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string(prefix) + "-" + (test != nullptr ? test->name() : "") + "-" +
                 std::to_string(std::random_device()()));
        std::filesystem::remove_all(path_);
    }
    ~TScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The bytes of the file; empty when there is none.
inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
