// The built varnolite-demo-service program: start-up, one log line per request, stop signals, a taken port.
#include "tests/demo-service/client_query.h"
#include "tests/util/child_process.h"
#include "tools/demo-service/demo_server.h"
#include "tools/demo-service/service_endpoint.h"

#include <csignal>
#include <gtest/gtest.h>
#include <httplib.h>
#include <regex>
#include <sstream>

namespace {

using namespace std::chrono_literals;

const std::string kProgram = DEMO_SERVICE_BINARY;

int ListeningPort(const std::string& output) {
    std::smatch match;
    return std::regex_search(output, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"))
               ? std::stoi(match[1])
               : -1;
}

TEST(DemoProgram, stops_cleanly_on_sigint_and_sigterm_after_logging_each_request) {
    const std::vector<std::string> direct = {kProgram, "--port", "0", "--password", "pw"};
    // A shell starts background programs with SIGINT ignored; Ctrl+C must still stop the service.
    std::vector<std::string> inBackground = {"/bin/sh", "-c", "trap '' INT; exec \"$@\"", "sh"};
    inBackground.insert(inBackground.end(), direct.begin(), direct.end());
    const struct {
        std::vector<std::string> Command;
        int StopSignal;
    } cases[] = {{direct, SIGINT}, {direct, SIGTERM}, {inBackground, SIGINT}};

    for (const auto& c : cases) {
        TChildProcess program(c.Command);
        ASSERT_TRUE(program.WaitForOutput("(Ctrl+C stops)\n", 10s)) << program.Output();
        const TServiceEndpoint endpoint = TServiceEndpoint::Stored();
        httplib::Client client("127.0.0.1", ListeningPort(program.Output()));
        client.set_url_encode(false);
        ASSERT_TRUE(client.Get(ClientQueryTarget(endpoint.Path, endpoint.Query, "pw")));
        // The line is there while the program still runs: it is written through at once, even into a pipe.
        EXPECT_TRUE(program.WaitForOutput("-> accepted", 10s)) << program.Output();

        program.Signal(c.StopSignal);
        EXPECT_EQ(program.WaitForExit(10s), 0) << c.Command[0] << " " << c.StopSignal << "\n" << program.Output();
        EXPECT_NE(program.Output().find("stopped"), std::string::npos);
        EXPECT_EQ(program.Output().find(ClientPasswordParameter("pw")), std::string::npos);
    }
}

TEST(DemoProgram, taken_port_is_a_clear_error_with_exit_code_1) {
    // A demo service that already holds the port, as a second start of the program would meet it.
    std::ostringstream log;
    TServiceEndpoint anyPort;
    anyPort.Port = 0;
    TDemoServer holder(TDemoOptions{}, anyPort, log);
    std::string error;
    ASSERT_TRUE(holder.Bind(error)) << error;
    TChildProcess program({kProgram, "--port", std::to_string(holder.Port())});
    EXPECT_EQ(program.WaitForExit(10s), 1);
    EXPECT_NE(program.Output().find("already in use"), std::string::npos) << program.Output();
}

TEST(DemoProgram, help_and_bad_options_end_at_once) {
    TChildProcess help({kProgram, "--help"});
    EXPECT_EQ(help.WaitForExit(10s), 0);
    EXPECT_NE(help.Output().find("--reject-after N"), std::string::npos);
    TChildProcess bad({kProgram, "--port", "x"});
    EXPECT_EQ(bad.WaitForExit(10s), 2);
    EXPECT_NE(bad.Output().find("--port"), std::string::npos);
}

} // namespace
