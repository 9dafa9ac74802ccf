// Tests of the signal history file: one heading, whole lines only (a torn tail is cut off at the next start), the
// roll-over to one previous file, and a history that cannot be written costing one log line.
#include "service/log_file.h"
#include "service/log_sink.h"
#include "service/signal_history_file.h"
#include "service/signal_history_line.h"
#include "tests/service/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const TShownSignal kShown{u"Gbp/Usd", {true, false, true, true}, u"PUT", true};

// A time stamp and the rest of the line as kShown gives it.
const std::regex kShownLine(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d,Gbp/Usd,1,0,1,1,PUT,1\n)");

// A folder of its own for each test and run, removed afterwards, and the log lines written meanwhile.
class SignalHistoryFileTest : public testing::Test {
protected:
    SignalHistoryFileTest() : folder_(scratch_.Path()) {
        SetLogSink([this](std::string_view category, std::string_view line) {
            logLines_.push_back(std::string(category) + ": " + std::string(line));
        });
    }
    ~SignalHistoryFileTest() override { SetLogSink(nullptr); }

    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    TScratchFolder scratch_{"varnolite-history"};
    const fs::path folder_;
    std::vector<std::string> logLines_;
};

TEST_F(SignalHistoryFileTest, starts_with_one_heading_and_appends_a_line_per_signal_across_starts) {
    const fs::path path = folder_ / "nested" / "signals.csv";
    TSignalHistoryFile(path, kSignalHistoryBytes).Append(kShown);
    TSignalHistoryFile again(path, kSignalHistoryBytes);
    again.Append(kShown);

    const std::string text = FileText(path);
    ASSERT_EQ(text.substr(0, kSignalHistoryHeading.size()), kSignalHistoryHeading);
    const std::string lines = text.substr(kSignalHistoryHeading.size());
    const std::size_t second = lines.find('\n') + 1;
    EXPECT_TRUE(std::regex_match(lines.substr(0, second), kShownLine)) << lines;
    EXPECT_TRUE(std::regex_match(lines.substr(second), kShownLine)) << lines;
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(SignalHistoryFileTest, openable_file_is_made_with_its_heading) {
    TSignalHistoryFile history(folder_ / "signals.csv", kSignalHistoryBytes);
    ASSERT_EQ(history.OpenableFile(), history.Path());
    EXPECT_EQ(FileText(history.Path()), kSignalHistoryHeading);
}

// What a crash in the middle of a write leaves at the end of the file is cut off; whole lines stay.
TEST_F(SignalHistoryFileTest, next_start_goes_on_after_the_last_whole_line) {
    const std::string heading(kSignalHistoryHeading);
    const std::string whole = "2026-12-18T11:29:10+01:00,Gbp/Usd,1,0,1,1,PUT,1\n";
    const std::string quotedBreak = "2026-12-18T11:29:25+01:00,Gbp/Usd,1,0,1,1,\"a\nb\",1\n";
    const struct {
        const char* What;
        std::string Before;
        std::string Kept;
    } cases[] = {
        {"no tear", heading + whole, heading + whole},
        {"line cut in a field", heading + whole + "2026-12-18T11:29:2", heading + whole},
        {"line cut before its break", heading + whole + whole.substr(0, whole.size() - 1), heading + whole},
        {"line cut after a quoted line break", heading + whole + quotedBreak.substr(0, quotedBreak.size() - 8),
         heading + whole},
        {"whole line with a quoted line break", heading + quotedBreak, heading + quotedBreak},
        {"heading cut", heading.substr(0, 7), heading},
    };
    for (const auto& row : cases) {
        const fs::path path = folder_ / "signals.csv";
        Write(path, row.Before);
        TSignalHistoryFile(path, kSignalHistoryBytes).Append(kShown);
        const std::string text = FileText(path);
        ASSERT_EQ(text.substr(0, row.Kept.size()), row.Kept) << row.What;
        EXPECT_TRUE(std::regex_match(text.substr(row.Kept.size()), kShownLine)) << row.What << ": " << text;
    }
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(SignalHistoryFileTest, full_file_becomes_the_previous_one_and_a_new_file_starts_with_its_heading) {
    constexpr std::uintmax_t kBound = 400;
    TSignalHistoryFile history(folder_ / "signals.csv", kBound);
    for (int i = 0; i < 30; ++i) {
        history.Append({u"Gbp/Usd", {}, u"S" + std::u16string(1, static_cast<char16_t>(u'A' + i)), false});
        ASSERT_LE(fs::file_size(history.Path()), kBound) << i;
    }
    ASSERT_EQ(fs::path(history.PreviousPath()).filename(), "signals.1.csv");
    // Only the two files: no older ones pile up.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);

    const std::string current = FileText(history.Path());
    const std::string previous = FileText(history.PreviousPath());
    ASSERT_EQ(current.substr(0, kSignalHistoryHeading.size()), kSignalHistoryHeading);
    ASSERT_EQ(previous.substr(0, kSignalHistoryHeading.size()), kSignalHistoryHeading);
    // The newest line ends the file, and the previous file ends with the line just before the file's first one.
    const auto signalOf = [](const std::string& line) { return line.substr(line.find(",S") + 1, 2); };
    const std::string firstLine = current.substr(kSignalHistoryHeading.size());
    const std::string lastOfPrevious = previous.substr(previous.rfind('\n', previous.size() - 2) + 1);
    EXPECT_EQ(signalOf(current.substr(current.rfind('\n', current.size() - 2) + 1)), "S" + std::string(1, 'A' + 29));
    EXPECT_EQ(signalOf(lastOfPrevious)[1] + 1, signalOf(firstLine)[1]) << previous << current;
    EXPECT_TRUE(logLines_.empty());
}

// The folder's place is taken by a file, so neither the folder nor the history can be made. The log hears of it once
// a run of failures, not every 15 s; the next failure after a line was written again is a new run.
TEST_F(SignalHistoryFileTest, history_that_cannot_be_written_costs_one_log_line_a_run_of_failures) {
    const fs::path taken = folder_ / "taken";
    Write(taken, "not a folder");
    TSignalHistoryFile history(taken / "signals.csv", kSignalHistoryBytes);
    for (int i = 0; i < 3; ++i) {
        history.Append(kShown);
    }
    EXPECT_EQ(history.OpenableFile(), std::nullopt);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_EQ(logLines_[0].rfind(std::string(kShellLogCategory) + ": the signal history could not be written", 0), 0u)
        << logLines_[0];

    fs::remove(taken);
    history.Append(kShown);
    EXPECT_EQ(logLines_.size(), 1u);
    ASSERT_TRUE(fs::exists(history.Path()));

    fs::remove_all(taken);
    Write(taken, "not a folder");
    history.Append(kShown);
    history.Append(kShown);
    EXPECT_EQ(logLines_.size(), 2u);
}

TEST(SignalHistoryPreviousPath, puts_the_number_before_the_extension) {
    const struct {
        fs::path Path;
        fs::path Previous;
    } cases[] = {{fs::path("data") / "varnolite" / "signals.csv", fs::path("data") / "varnolite" / "signals.1.csv"},
                 {fs::path("da.ta") / "signals", fs::path("da.ta") / "signals.1"},
                 {fs::path("signals.csv"), fs::path("signals.1.csv")}};
    for (const auto& row : cases) {
        EXPECT_EQ(fs::path(TSignalHistoryFile(row.Path.native(), kSignalHistoryBytes).PreviousPath()), row.Previous)
            << row.Path;
    }
}

} // namespace
