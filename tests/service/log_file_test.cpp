// Tests of the bounded log file: stamped lines, the roll-over to one previous file, cut lines and lost writes.
#include "service/log_file.h"
#include "tests/service/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test and run, removed afterwards.
class LogFileTest : public testing::Test {
protected:
    LogFileTest() : folder_(scratch_.Path()) {}

    static std::vector<std::string> LinesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The line as written, without its time stamp; empty when the stamp is not there.
    static std::string Unstamped(const std::string& line) {
        static const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\dZ (.*))");
        std::smatch match;
        return std::regex_match(line, match, stamped) ? match[1].str() : std::string();
    }

    TScratchFolder scratch_{"varnolite-log-file"};
    const fs::path folder_;
};

TEST_F(LogFileTest, appends_stamped_lines_in_a_folder_it_makes) {
    TLogFile log(folder_ / "nested" / "varnolite.log", kLogFileBytes);
    log.Append("service query: the connection was refused");
    log.Append("caf\xC3\xA9");
    const std::vector<std::string> lines = LinesOf(log.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Unstamped(lines[0]), "service query: the connection was refused");
    EXPECT_EQ(Unstamped(lines[1]), "caf\xC3\xA9");
}

TEST_F(LogFileTest, rolls_over_to_one_previous_file_and_keeps_both_within_the_bound) {
    constexpr std::uintmax_t kBound = 200;
    TLogFile log(folder_ / "varnolite.log", kBound);
    for (int i = 0; i < 40; ++i) {
        log.Append("line " + std::to_string(i));
        ASSERT_LE(fs::file_size(log.Path()), kBound) << i;
    }
    ASSERT_TRUE(fs::exists(log.PreviousPath()));
    EXPECT_LE(fs::file_size(log.PreviousPath()), kBound);
    // Only the two files: no older ones pile up.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
    // The newest line ends the file, and the previous file ends with the line just before the file's first one.
    const std::vector<std::string> current = LinesOf(log.Path());
    const std::vector<std::string> previous = LinesOf(log.PreviousPath());
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_EQ(Unstamped(current.back()), "line 39");
    const int first = std::stoi(Unstamped(current.front()).substr(5));
    EXPECT_EQ(Unstamped(previous.back()), "line " + std::to_string(first - 1));
}

TEST_F(LogFileTest, cuts_a_line_longer_than_the_bound_between_characters) {
    constexpr std::uintmax_t kBound = 64;
    TLogFile log(folder_ / "varnolite.log", kBound);
    std::string accents;
    for (int i = 0; i < 100; ++i) {
        accents += "\xC3\xA9";
    }
    log.Append(accents);
    EXPECT_LE(fs::file_size(log.Path()), kBound);
    const std::vector<std::string> lines = LinesOf(log.Path());
    ASSERT_EQ(lines.size(), 1u);
    const std::string kept = Unstamped(lines[0]);
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(kept, accents.substr(0, kept.size()));
    EXPECT_EQ(kept.size() % 2, 0u) << "a character was cut in two";
}

TEST_F(LogFileTest, line_that_cannot_be_written_is_lost_quietly) {
    // The folder's place is taken by a file, so neither the folder nor the log can be made.
    fs::create_directories(folder_);
    std::ofstream(folder_ / "taken") << "not a folder";
    TLogFile log(folder_ / "taken" / "varnolite.log", kLogFileBytes);
    log.Append("lost");
    EXPECT_FALSE(fs::exists(log.Path()));
}

TEST_F(LogFileTest, lines_from_several_threads_stay_whole) {
    TLogFile log(folder_ / "varnolite.log", kLogFileBytes);
    const std::string line(100, 'x');
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                log.Append(line);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    const std::vector<std::string> lines = LinesOf(log.Path());
    EXPECT_EQ(lines.size(), 200u);
    for (const std::string& written : lines) {
        ASSERT_EQ(Unstamped(written), line);
    }
}

} // namespace
