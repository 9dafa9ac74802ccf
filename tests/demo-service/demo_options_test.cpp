// Reading the demo service's command line.
#include "tools/demo-service/demo_options.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Parses arguments that a test expects to be accepted. A refusal is recorded as a failure with the
// parser's reason, and default options stand in for the result, so the calling test runs on to its
// own checks instead of reading an empty optional.
TDemoOptions Parsed(const std::vector<std::string>& args) {
    const TDemoOptionsParse parse = ParseDemoOptions(args);
    EXPECT_TRUE(parse.Options.has_value()) << parse.Error;
    return parse.Options.value_or(TDemoOptions{});
}

TEST(DemoOptions, no_arguments_give_the_demo_defaults) {
    const TDemoOptions options = Parsed({});
    EXPECT_EQ(options.Port, std::nullopt);
    EXPECT_EQ(options.Password, "demo");
    EXPECT_EQ(options.SlotSeconds, 15);
    EXPECT_FALSE(options.RejectAfter || options.ErrorText || options.FixedSignal || options.ChangeEveryQuery);
    EXPECT_TRUE(options.Replies.empty());
}

TEST(DemoOptions, values_are_read_after_a_space_or_an_equals_sign) {
    const TDemoOptions options =
        Parsed({"--port=0", "--reject-after", "3", "--error", "error:maintenance", "--fixed-signal=1",
                "--change-every-query", "--slot-seconds", "2", "--delay-ms", "50", "--stall-ms=6000"});
    // Port 0 is a given value, distinct from the nullopt that a command line without --port
    // leaves.
    EXPECT_EQ(options.Port, 0);
    EXPECT_EQ(options.RejectAfter, 3u);
    EXPECT_EQ(options.ErrorText, "error:maintenance");
    EXPECT_EQ(options.FixedSignal, "1");
    EXPECT_TRUE(options.ChangeEveryQuery);
    EXPECT_EQ(options.SlotSeconds, 2);
    EXPECT_EQ(options.DelayMs, 50);
    EXPECT_EQ(options.StallMs, 6000);
}

TEST(DemoOptions, password_from_utf8_becomes_code_page_bytes) {
    // The three bytes E2 82 AC are the euro sign in UTF-8 and become the single byte 80; C3 A9 is
    // e with acute and becomes E9. ASCII passes unchanged.
    EXPECT_EQ(Parsed({"--password", "\xE2\x82\xAC uro \xC3\xA9"}).Password, "\x80 uro \xE9");
    // A character the code page lacks becomes "?", as the client's conversion makes it.
    EXPECT_EQ(Parsed({"--password", "\xE4\xB8\xAD"}).Password, "?");
}

TEST(DemoOptions, unusable_command_lines_are_refused_with_a_reason) {
    // 65536 is one past the highest port; "12ab" would pass as 12 if parsing stopped at the first
    // bad character; C3 alone is a UTF-8 lead byte without its continuation.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--port"},
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "12ab"},
        {"--slot-seconds", "0"},
        {"--delay-ms", "x"},
        {"--change-every-query=1"},
        {"--password", "\xC3"},
        {"--replies", "/nonexistent/replies.txt"},
    };
    for (const auto& args : cases) {
        const TDemoOptionsParse parse = ParseDemoOptions(args);
        EXPECT_FALSE(parse.Options.has_value()) << args[0];
        EXPECT_FALSE(parse.Error.empty()) << args[0];
    }
    EXPECT_TRUE(ParseDemoOptions({"--port", "1", "--help"}).HelpRequested);
}

TEST(DemoOptions, replies_file_is_read_with_its_escapes) {
    const auto path = std::filesystem::temp_directory_path() / ("demo-replies-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is parsed. The doubled backslashes write \r\n as four plain characters, which become CR LF
    // inside the first reply, while the real CR LF after "b" ends that line.
    std::ofstream(path, std::ios::binary) << "v1.7v;a\\r\\nb\r\nerror:maintenance\n";
    const TDemoOptions options = Parsed({"--replies", path.string()});
    std::filesystem::remove(path);
    EXPECT_EQ(options.Replies, (std::vector<std::string>{"v1.7v;a\r\nb", "error:maintenance"}));
}

} // namespace
