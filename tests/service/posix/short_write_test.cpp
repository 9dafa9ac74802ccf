// Tests of a write the disc stops part way: under a file size limit (SIGXFSZ ignored, so the write returns short
// instead of ending the process) the system really takes only part of the bytes, as on a full disc.
#include "service/file_access.h"
#include "service/log_sink.h"
#include "service/signal_history_file.h"
#include "tests/service/scratch_folder.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs `step` in a child process whose files may not grow past `limitBytes`; its exit status is what the step
// answers, or -1 when it did not end by itself.
int ExitStatusUnderSizeLimit(rlim_t limitBytes, const std::function<int()>& step) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(100);
        }
        _exit(step());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

class ShortWriteTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch_.Path());
        path_ = scratch_.Path() / "signals.csv";
        TSignalHistoryFile(path_, kSignalHistoryBytes).Append({u"Gbp/Usd", {}, u"PUT", true});
        before_ = FileText(path_);
        ASSERT_FALSE(before_.empty());
    }

    // Room for a few bytes more than the file holds: less than any line.
    rlim_t LimitBytes() const { return static_cast<rlim_t>(before_.size() + 10); }

    TScratchFolder scratch_{"varnolite-short-write"};
    fs::path path_;
    std::string before_;
};

TEST_F(ShortWriteTest, system_takes_part_of_a_write_under_the_limit) {
    const fs::path path = path_;
    const int status = ExitStatusUnderSizeLimit(
        LimitBytes(), [&path] { return AppendBytes(path.native(), std::string(100, 'x')) ? 1 : 0; });
    ASSERT_EQ(status, 0) << "the write was not refused";
    EXPECT_EQ(FileText(path_), before_ + std::string(10, 'x'));
}

TEST_F(ShortWriteTest, line_the_disc_took_part_of_is_cut_back_and_logged) {
    const fs::path path = path_;
    const int status = ExitStatusUnderSizeLimit(LimitBytes(), [&path] {
        int logged = 0;
        SetLogSink([&logged](std::string_view, std::string_view) { ++logged; });
        TSignalHistoryFile(path.native(), kSignalHistoryBytes)
            .Append({u"Gbp/Usd", {true, true, true, true}, u"CALL", true});
        return logged == 1 ? 0 : 2;
    });
    ASSERT_EQ(status, 0) << "no log line, or more than one";
    EXPECT_EQ(FileText(path_), before_);
}

} // namespace
