// Tests of the Windows program's log file: where it lies, and that a failed query's line reaches it without the
// password or the address's query string.
#include "service/fetch_report.h"
#include "service/log_file.h"
#include "service/log_sink.h"
#include "tests/win32/captured_log.h"
#include "win32/program_log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The line of the file that holds `marker`, or the empty text.
std::string LineWith(const std::string& text, const std::string& marker) {
    const std::size_t found = text.find(marker);
    if (found == std::string::npos) {
        return {};
    }
    const std::size_t start = text.rfind('\n', found) == std::string::npos ? 0 : text.rfind('\n', found) + 1;
    return text.substr(start, text.find('\n', found) - start);
}

TEST(ProgramLogFile, lies_in_the_varnolite_folder_of_the_local_application_data) {
    const wchar_t* localAppData = _wgetenv(L"LOCALAPPDATA");
    ASSERT_NE(localAppData, nullptr);
    EXPECT_EQ(ProgramLogFilePath(), std::filesystem::path(localAppData) / L"Varnolite" / L"varnolite.log");
}

TEST(ProgramLogFile, holds_a_failed_query_without_password_or_query_string) {
    const std::string marker = "host" + std::to_string(std::random_device()());
    {
        const TCapturedLog standardError;
        InstallServiceLog();
        ReportFetch({TFetchEnd::Refused, 0, 0, "no answer from http://" + marker + "/signal?v=17&p=Qwhfwz+4&rand=1 now",
                     std::chrono::milliseconds(7)});
        SetFetchReporter(nullptr);
    }
    const std::string line = LineWith(FileText(ProgramLogFilePath()), marker);
    EXPECT_NE(line.find("varnolite.service: service query: the connection was refused"), std::string::npos) << line;
    EXPECT_NE(line.find(marker + "/signal now"), std::string::npos) << line;
    for (const char* secret : {"Qwhfwz", "p=", "rand=", "v=17", "?"}) {
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
    }
}

// A part without a window (the signal history) says its trouble through the log sink, which ends in the same log.
TEST(ProgramLogFile, holds_a_line_of_a_part_without_a_window) {
    const std::string marker = "history" + std::to_string(std::random_device()());
    std::string captured;
    {
        const TCapturedLog standardError;
        InstallServiceLog();
        WriteLogLine(kShellLogCategory, "the signal history could not be written: " + marker);
        SetFetchReporter(nullptr);
        SetLogSink(nullptr);
        captured = standardError.Text();
    }
    const std::string expected = "varnolite.shell: the signal history could not be written: " + marker;
    EXPECT_NE(captured.find(expected), std::string::npos) << captured;
    EXPECT_NE(LineWith(FileText(ProgramLogFilePath()), marker).find(expected), std::string::npos);
}

} // namespace
