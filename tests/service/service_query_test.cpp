// Tests of the fetch and the service query against a real HTTP server on a free local port.
#include "service/service_query.h"
#include "service/text_codecs.h"
#include "tests/service/case_table.h"
#include "tests/service/test_http_server.h"

#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

using namespace std::chrono_literals;

// A stall ends the transfer after about 5 s; this bound leaves room for a loaded machine without waiting forever.
constexpr auto kStallBound = 7500ms;

// The test server is local: a proxy set in the environment must not carry the requests elsewhere.
class TLocalRequestsBypassProxies : public testing::Environment {
public:
    void SetUp() override { setenv("no_proxy", "127.0.0.1", 1); }
};

const testing::Environment* const kBypassProxies = testing::AddGlobalTestEnvironment(new TLocalRequestsBypassProxies);

const std::string kReply = "v1.7v;12:00;7;x;y;1;0;1;0;2;Buy EUR/USD|Sold";

class ServiceQueryTest : public testing::Test {
protected:
    // Answers `path` with `plain` scrambled, the way the service sends its replies, and records the request.
    void Serve(const std::string& path, const std::string& plain, int status = 200) {
        server_.Routes().Get(path, [this, plain, status](const httplib::Request& request, httplib::Response& response) {
            server_.Record(request);
            response.status = status;
            response.set_content(str_crypt_ansi(plain), "text/plain");
        });
    }

    // Sends `part` of a body announced as longer, then either stalls until the test ends or drops the connection.
    void ServeCutBody(const std::string& path, const std::string& part, bool stall) {
        server_.Routes().Get(path, [this, part, stall](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(part.size() * 3, "text/plain",
                                          [this, part, stall](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset == 0) {
                                                  return sink.write(part.data(), part.size());
                                              }
                                              if (stall) {
                                                  server_.WaitUntilReleased();
                                              }
                                              return false;
                                          });
        });
    }

    std::string Fetch(const std::string& path, bool KeepAlive = true) {
        return DownloadFileAnsiString(server_.EncodedPrefix(), std::u16string(path.begin(), path.end()), KeepAlive);
    }

    TTestHttpServer server_;
};

std::set<std::string> HeaderNames(const httplib::Headers& headers) {
    std::set<std::string> names;
    for (const auto& [name, value] : headers) {
        // The server adds the peer's and its own address as pseudo-headers.
        if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0) {
            names.insert(name);
        }
    }
    return names;
}

std::string HeaderValue(const httplib::Headers& headers, const std::string& name) {
    const auto found = headers.find(name);
    return found == headers.end() ? "(missing)" : found->second;
}

TEST_F(ServiceQueryTest, tl_x_sends_the_scrambled_encoded_password_and_local_seconds) {
    Serve("/signal", kReply);
    server_.Start();
    const auto before = DateTimeToUnix(NowLocalDateTime());
    const std::string reply = tl_x(server_.Address(u"/signal", u"?v=17"), "Ab 1+%\x80", true);
    const auto after = DateTimeToUnix(NowLocalDateTime());

    EXPECT_EQ(reply, kReply);
    const TSeenRequest seen = server_.LastRequest();
    EXPECT_EQ(seen.Method, "GET");
    EXPECT_EQ(seen.Path, "/signal");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(seen.Target, match, std::regex(R"(/signal\?v=17&p=Qw\+4%2B%25%80&rand=(\d+))")))
        << seen.Target;
    const long long rand = std::stoll(match[1]);
    EXPECT_GE(rand, before);
    EXPECT_LE(rand, after);
}

TEST_F(ServiceQueryTest, request_carries_agent_pragma_and_keep_alive_and_no_accept) {
    Serve("/signal", kReply);
    server_.Start();
    tl_x(server_.Address(u"/signal", u"?v=17"), "demo", true);

    const TSeenRequest seen = server_.LastRequest();
    EXPECT_EQ(seen.Version, "HTTP/1.1");
    EXPECT_EQ(HeaderNames(seen.Headers), (std::set<std::string>{"Connection", "Host", "Pragma", "User-Agent"}));
    EXPECT_EQ(HeaderValue(seen.Headers, "User-Agent"), "TC");
    EXPECT_EQ(HeaderValue(seen.Headers, "Pragma"), "no-cache");
    EXPECT_EQ(HeaderValue(seen.Headers, "Connection"), "Keep-Alive");
    EXPECT_EQ(HeaderValue(seen.Headers, "Host"), "127.0.0.1:" + std::to_string(server_.Port()));
}

TEST_F(ServiceQueryTest, without_keep_alive_the_request_asks_to_close) {
    Serve("/plain", "v1.7v");
    server_.Start();
    EXPECT_EQ(Fetch("/plain", false), "v1.7v");
    EXPECT_EQ(HeaderValue(server_.LastRequest().Headers, "Connection"), "close");
}

using TPasswordCase = TCase<std::string, std::string>;

class PasswordParameterTest : public ServiceQueryTest, public testing::WithParamInterface<TPasswordCase> {};

TEST_P(PasswordParameterTest, travels_scrambled_and_encoded) {
    Serve("/signal", kReply);
    server_.Start();
    tl_x(server_.Address(u"/signal", u"?v=17"), GetParam().Input, true);
    const std::string target = server_.LastRequest().Target;
    EXPECT_EQ(target.substr(0, target.find("&rand=")), "/signal?v=17&p=" + GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordParameterTest,
                         testing::Values(TPasswordCase{"", ""}, TPasswordCase{"demo", "xkhy"},
                                         TPasswordCase{"a b", "q+w"}, TPasswordCase{std::string("ab\0cd", 5), "qw"},
                                         TPasswordCase{"\x80\xE9\x81", "%80%E9%81"},
                                         TPasswordCase{"-_.~", "%2D%5F%2E%7E"}));

TEST_F(ServiceQueryTest, body_of_several_kilobytes_comes_back_whole_and_descrambled) {
    std::string body;
    for (int i = 0; body.size() < 6000; ++i) {
        body += "line " + std::to_string(i) + ": Buy EUR/USD at 1." + std::to_string(1000 + i) + "|";
    }
    Serve("/big", body);
    server_.Start();
    EXPECT_EQ(Fetch("/big"), body);
}

TEST_F(ServiceQueryTest, zero_byte_ends_the_reply_of_tl_x_but_not_the_fetched_body) {
    const std::string body("v1.7v;1\0;2", 10);
    Serve("/signal", body);
    server_.Start();
    EXPECT_EQ(Fetch("/signal?v=17"), body);
    EXPECT_EQ(tl_x(server_.Address(u"/signal", u"?v=17"), "demo", true), "v1.7v;1");
}

class StatusTest : public ServiceQueryTest, public testing::WithParamInterface<int> {};

TEST_P(StatusTest, body_is_the_reply_whatever_the_status) {
    Serve("/status", "error: page " + std::to_string(GetParam()), GetParam());
    server_.Start();
    EXPECT_EQ(Fetch("/status"), "error: page " + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusTest, testing::Values(200, 404, 500, 503));

TEST_F(ServiceQueryTest, redirection_is_not_followed_and_its_body_is_the_reply) {
    server_.Routes().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", "/elsewhere");
        response.set_content(str_crypt_ansi("moved away"), "text/plain");
    });
    Serve("/elsewhere", "v1.7v;redirected");
    server_.Start();
    EXPECT_EQ(Fetch("/moved"), "moved away");
    EXPECT_EQ(server_.RequestsTo("/elsewhere"), 0);
}

TEST_F(ServiceQueryTest, empty_body_gives_the_empty_reply) {
    Serve("/empty", "");
    server_.Start();
    EXPECT_EQ(Fetch("/empty"), "");
}

TEST(ServiceQuery, refused_connection_gives_the_empty_reply) {
    const int port = RefusingPort();
    ASSERT_GT(port, 0);
    const std::u16string host = LocalAuthority(port);
    EXPECT_EQ(DownloadFileAnsiString(Encode64(u"http://" + host), u"/signal", true), "");
    EXPECT_EQ(tl_x({Encode64(u"http://"), Encode64(host), Encode64(u"/signal"), Encode64(u"?v=17")}, "demo", true), "");
}

TEST_F(ServiceQueryTest, connection_dropped_mid_body_gives_the_part_received) {
    ServeCutBody("/cut", str_crypt_ansi(std::string(3000, 'a')), false);
    server_.Start();
    EXPECT_EQ(Fetch("/cut"), std::string(3000, 'a'));
}

TEST_F(ServiceQueryTest, stall_mid_body_ends_the_transfer_with_the_part_received) {
    ServeCutBody("/stall", str_crypt_ansi(std::string(3000, 'b')), true);
    server_.Start();
    const auto start = std::chrono::steady_clock::now();
    const std::string body = Fetch("/stall");
    EXPECT_LT(std::chrono::steady_clock::now() - start, kStallBound);
    EXPECT_EQ(body, std::string(3000, 'b'));
}

TEST_F(ServiceQueryTest, service_that_never_answers_gives_the_empty_reply_after_the_stall_time) {
    server_.Routes().Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
        server_.WaitUntilReleased();
        response.set_content("late", "text/plain");
    });
    server_.Start();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(tl_x(server_.Address(u"/silent", u"?v=17"), "demo", true), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, kStallBound);
}

} // namespace
