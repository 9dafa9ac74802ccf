// Reading the demo service's command line.
#include "demo_options.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

DemoOptions Parsed(const std::vector<std::string>& args) {
    const DemoOptionsParse parse = ParseDemoOptions(args);
    EXPECT_TRUE(parse.options.has_value()) << parse.error;
    return parse.options.value_or(DemoOptions{});
}

TEST(DemoOptions, no_arguments_give_the_demo_defaults) {
    const DemoOptions options = Parsed({});
    EXPECT_EQ(options.port, std::nullopt);
    EXPECT_EQ(options.password, "demo");
    EXPECT_EQ(options.slotSeconds, 15);
    EXPECT_FALSE(options.rejectAfter || options.errorText || options.fixedSignal || options.changeEveryQuery);
    EXPECT_TRUE(options.replies.empty());
}

TEST(DemoOptions, values_are_read_after_a_space_or_an_equals_sign) {
    const DemoOptions options =
        Parsed({"--port=0", "--reject-after", "3", "--error", "error:maintenance", "--fixed-signal=1",
                "--change-every-query", "--slot-seconds", "2", "--delay-ms", "50", "--stall-ms=6000"});
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.rejectAfter, 3u);
    EXPECT_EQ(options.errorText, "error:maintenance");
    EXPECT_EQ(options.fixedSignal, "1");
    EXPECT_TRUE(options.changeEveryQuery);
    EXPECT_EQ(options.slotSeconds, 2);
    EXPECT_EQ(options.delayMs, 50);
    EXPECT_EQ(options.stallMs, 6000);
}

TEST(DemoOptions, password_from_utf8_becomes_code_page_bytes) {
    EXPECT_EQ(Parsed({"--password", "\xE2\x82\xAC uro \xC3\xA9"}).password, "\x80 uro \xE9");
    // A character the code page lacks becomes "?", as the client's conversion makes it.
    EXPECT_EQ(Parsed({"--password", "\xE4\xB8\xAD"}).password, "?");
}

TEST(DemoOptions, unusable_command_lines_are_refused_with_a_reason) {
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
        const DemoOptionsParse parse = ParseDemoOptions(args);
        EXPECT_FALSE(parse.options.has_value()) << args[0];
        EXPECT_FALSE(parse.error.empty()) << args[0];
    }
    EXPECT_TRUE(ParseDemoOptions({"--port", "1", "--help"}).helpRequested);
}

TEST(DemoOptions, replies_file_is_read_with_its_escapes) {
    const auto path = std::filesystem::temp_directory_path() / ("demo-replies-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path, std::ios::binary) << "v1.7v;a\\r\\nb\r\nerror:maintenance\n";
    const DemoOptions options = Parsed({"--replies", path.string()});
    std::filesystem::remove(path);
    EXPECT_EQ(options.replies, (std::vector<std::string>{"v1.7v;a\r\nb", "error:maintenance"}));
}

} // namespace
