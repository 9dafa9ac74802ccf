// Tests of the fetch and the service query against a local HTTP server, the same cases for the fetch of every
// platform: the request the service receives, the reply given back, and the report of every query that failed.
#include "service/fetch_report.h"
#include "service/service_query.h"
#include "service/text_codecs.h"
#include "tests/service/case_table.h"
#include "tests/service/scripted_server.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Each test scripts an answer into the fixture's own server, runs a query through Fetch or tl_x,
// then compares the returned text, the request the server recorded and the reports gathered in
// reports_. Replies are scrambled before they are served and expected in plain form, so a matching
// reply also proves the descrambling. The script must be in place before the query, since a path
// without one gets a 404. Reports reach the fixture through one reporter that is set for the
// length of a test, so a test that expects a single report must read it before it causes a second
// failure.
const std::string kReply = "v1.7v;12:00;7;x;y;1;0;1;0;2;Buy EUR/USD|Sold";

// The headers of every request the service receives, and no others.
const std::set<std::string> kRequestHeaderNames{"Connection", "Host", "Pragma", "User-Agent"};

class ServiceQueryTest : public testing::Test {
protected:
    // The reporter captures this fixture, so TearDown must take it away again before reports_ is
    // destroyed; a later report would otherwise write into a dead vector.
    void SetUp() override {
        SetFetchReporter([this](const TFetchReport& report) { reports_.push_back(report); });
    }
    void TearDown() override { SetFetchReporter(nullptr); }

    // Answers `path` with `plain` scrambled, the way the service sends its replies.
    void Serve(const std::string& path, const std::string& plain, int status = 200, const std::string& headers = "") {
        // The length announced is that of the scrambled text. Scrambling keeps the length, which
        // is why tests can compare BytesReceived with the size of the plain body.
        server_.Answer(path, WholeAnswer(status, str_crypt_ansi(plain), headers));
    }

    std::string Fetch(const std::string& path, bool KeepAlive = true) {
        // The path is widened byte by byte, which is right for ASCII only. It may carry a query,
        // as the server looks up its scripts by the part before "?".
        return DownloadFileAnsiString(server_.EncodedPrefix(), std::u16string(path.begin(), path.end()), KeepAlive);
    }

    // The one report of the test's queries; an empty one (End Complete, no status) when there was none.
    TFetchReport OnlyReport() const {
        // The check doesn't end the test, so the next line must cope with an empty vector, where
        // back() would be undefined.
        EXPECT_EQ(reports_.size(), 1u);
        return reports_.empty() ? TFetchReport{} : reports_.back();
    }

    TScriptedServer server_;
    std::vector<TFetchReport> reports_;
};

// Names keep the case they were sent in, while order and repetition are lost in the set.
std::set<std::string> HeaderNames(const TSeenRequest& seen) {
    std::set<std::string> names;
    for (const auto& [name, value] : seen.Headers) {
        names.insert(name);
    }
    return names;
}

std::string HeaderValue(const TSeenRequest& seen, const std::string& name) {
    const auto found = std::find_if(seen.Headers.begin(), seen.Headers.end(),
                                    [&name](const auto& header) { return header.first == name; });
    // The marker keeps an absent header apart from one sent with an empty value.
    return found == seen.Headers.end() ? "(missing)" : found->second;
}

TEST_F(ServiceQueryTest, tl_x_sends_the_scrambled_encoded_password_and_local_seconds) {
    Serve("/signal", kReply);
    const auto before = DateTimeToUnix(NowLocalDateTime());
    const std::string reply = tl_x(server_.Address(u"/signal", u"?v=17"), "Ab 1+%\x80", true);
    const auto after = DateTimeToUnix(NowLocalDateTime());

    EXPECT_EQ(reply, kReply);
    const TSeenRequest seen = server_.LastRequest();
    EXPECT_EQ(seen.Path, "/signal");
    std::smatch match;
    // This must be an ASSERT, because the number is read from the match below. In the password the
    // space becomes "+", while a real plus sign becomes %2B, so the two stay distinct; the byte
    // 0x80 is only percent-encoded.
    ASSERT_TRUE(std::regex_match(seen.Target, match, std::regex(R"(/signal\?v=17&p=Qw\+4%2B%25%80&rand=(\d+))")))
        << seen.Target;
    const long long rand = std::stoll(match[1]);
    // The clock is read on both sides of the call, so the check holds even when the second changes
    // during the query.
    EXPECT_GE(rand, before);
    EXPECT_LE(rand, after);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ServiceQueryTest, request_is_a_get_with_agent_pragma_and_keep_alive_and_no_other_header) {
    Serve("/signal", kReply);
    tl_x(server_.Address(u"/signal", u"?v=17"), "demo", true);

    const TSeenRequest seen = server_.LastRequest();
    EXPECT_EQ(seen.Method, "GET");
    EXPECT_EQ(seen.Version, "HTTP/1.1");
    EXPECT_EQ(HeaderNames(seen), kRequestHeaderNames);
    EXPECT_EQ(HeaderValue(seen, "User-Agent"), "TC");
    EXPECT_EQ(HeaderValue(seen, "Pragma"), "no-cache");
    EXPECT_EQ(HeaderValue(seen, "Connection"), "Keep-Alive");
    EXPECT_EQ(HeaderValue(seen, "Host"), "127.0.0.1:" + std::to_string(server_.Port()));
}

TEST_F(ServiceQueryTest, without_keep_alive_the_request_asks_to_close) {
    Serve("/plain", "v1.7v");
    EXPECT_EQ(Fetch("/plain", false), "v1.7v");
    EXPECT_EQ(HeaderValue(server_.LastRequest(), "Connection"), "close");
}

TEST_F(ServiceQueryTest, cookies_are_neither_stored_nor_sent) {
    Serve("/signal", kReply, 200, "Set-Cookie: session=abc; Path=/; Max-Age=3600\r\n");
    Fetch("/signal");
    // Only this second request could carry the cookie that the first answer set.
    Fetch("/signal");
    EXPECT_EQ(server_.RequestsTo("/signal"), 2);
    EXPECT_EQ(HeaderValue(server_.LastRequest(), "Cookie"), "(missing)");
}

TEST_F(ServiceQueryTest, answers_are_neither_cached_nor_revalidated) {
    // A cache could serve the second fetch from max-age, leaving the count at 1, or revalidate it
    // by the ETag, adding an If-None-Match header. The count and the exact set of names rule out
    // both.
    Serve("/signal", kReply, 200, "Cache-Control: max-age=3600\r\nETag: \"one\"\r\n");
    EXPECT_EQ(Fetch("/signal"), kReply);
    EXPECT_EQ(Fetch("/signal"), kReply);
    EXPECT_EQ(server_.RequestsTo("/signal"), 2);
    EXPECT_EQ(HeaderNames(server_.LastRequest()), kRequestHeaderNames);
}

using TPasswordCase = TCase<std::string, std::string>;

class PasswordParameterTest : public ServiceQueryTest, public testing::WithParamInterface<TPasswordCase> {};

TEST_P(PasswordParameterTest, travels_scrambled_and_encoded) {
    Serve("/signal", kReply);
    tl_x(server_.Address(u"/signal", u"?v=17"), GetParam().Input, true);
    const std::string target = server_.LastRequest().Target;
    EXPECT_EQ(target.substr(0, target.find("&rand=")), "/signal?v=17&p=" + GetParam().Expected);
}

// The explicit length 5 carries the zero byte into the string, and the password ends there: "ab"
// gives "qw" and "cd" is dropped. Bytes above 0x7F pass the scrambling unchanged and are then
// encoded. Even "-_.~", which URLs allow as they are, must be encoded.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordParameterTest,
                         testing::Values(TPasswordCase{"", ""}, TPasswordCase{"demo", "xkhy"},
                                         TPasswordCase{"a b", "q+w"}, TPasswordCase{std::string("ab\0cd", 5), "qw"},
                                         TPasswordCase{"\x80\xE9\x81", "%80%E9%81"},
                                         TPasswordCase{"-_.~", "%2D%5F%2E%7E"}));

TEST_F(ServiceQueryTest, body_of_several_kilobytes_comes_back_whole_and_descrambled) {
    std::string body;
    // The loop stops at 6002 bytes, after 191 numbered pieces. As no two pieces are alike, a lost,
    // doubled or swapped block would show.
    for (int i = 0; body.size() < 6000; ++i) {
        body += "line " + std::to_string(i) + ": Buy EUR/USD at 1." + std::to_string(1000 + i) + "|";
    }
    Serve("/big", body);
    EXPECT_EQ(Fetch("/big"), body);
}

TEST_F(ServiceQueryTest, zero_byte_ends_the_reply_of_tl_x_but_not_the_fetched_body) {
    // The length 10 counts the zero byte and the two characters after it; without it the string
    // would stop at 7 bytes, which is just what tl_x returns.
    const std::string body("v1.7v;1\0;2", 10);
    Serve("/signal", body);
    EXPECT_EQ(Fetch("/signal?v=17"), body);
    EXPECT_EQ(tl_x(server_.Address(u"/signal", u"?v=17"), "demo", true), "v1.7v;1");
}

class StatusTest : public ServiceQueryTest, public testing::WithParamInterface<int> {};

TEST_P(StatusTest, body_is_the_reply_whatever_the_status_and_a_failure_status_is_reported) {
    const std::string body = "error: page " + std::to_string(GetParam());
    Serve("/status", body, GetParam());
    EXPECT_EQ(Fetch("/status"), body);
    if (GetParam() == 200) {
        EXPECT_TRUE(reports_.empty());
        return;
    }
    const TFetchReport report = OnlyReport();
    // Complete describes the transfer, not the success of the query: a 404 with its 15-byte body
    // arrives whole, and only HttpStatus tells of the failure.
    EXPECT_EQ(report.End, TFetchEnd::Complete);
    EXPECT_EQ(report.HttpStatus, GetParam());
    EXPECT_EQ(report.BytesReceived, body.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusTest, testing::Values(200, 404, 500, 503));

TEST_F(ServiceQueryTest, redirection_is_not_followed_and_its_body_is_the_reply) {
    Serve("/moved", "moved away", 302, "Location: /elsewhere\r\n");
    // Were the redirection followed, this text would be the reply and the count for the path would
    // be 1.
    Serve("/elsewhere", "v1.7v;redirected");
    EXPECT_EQ(Fetch("/moved"), "moved away");
    EXPECT_EQ(server_.RequestsTo("/elsewhere"), 0);
    EXPECT_EQ(OnlyReport().HttpStatus, 302);
}

TEST_F(ServiceQueryTest, empty_body_gives_the_empty_reply) {
    Serve("/empty", "");
    EXPECT_EQ(Fetch("/empty"), "");
    // An empty reply alone is no failure; only the report tells it from the refused connection
    // tested below.
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ServiceQueryTest, refused_connection_gives_the_empty_reply_and_is_reported_as_refused) {
    const int port = TLoopbackSocket::UnusedPort();
    ASSERT_GT(port, 0);
    EXPECT_EQ(DownloadFileAnsiString(Encode64(u"http://" + LocalAuthority(port)), u"/signal", true), "");
    // Read before the tl_x call below, which fails too and would add a second report.
    const TFetchReport report = OnlyReport();
    EXPECT_EQ(report.End, TFetchEnd::Refused);
    EXPECT_EQ(report.HttpStatus, 0);
    EXPECT_EQ(tl_x(LocalSignalAddress(port), "demo", true), "");
}

TEST_F(ServiceQueryTest, report_never_holds_the_query_or_the_password) {
    const int port = TLoopbackSocket::UnusedPort();
    ASSERT_GT(port, 0);
    tl_x(LocalSignalAddress(port), "secret", true);
    const TFetchReport report = OnlyReport();
    // The password is searched for in its scrambled form, the form in which it travels in the
    // address.
    for (const std::string& part : {std::string("v=17"), std::string("&p="), str_crypt_ansi("secret")}) {
        EXPECT_EQ(report.Detail.find(part), std::string::npos) << report.Detail;
    }
}

TEST_F(ServiceQueryTest, connection_dropped_mid_body_gives_the_part_received_and_is_reported_as_failed) {
    // A third of the announced body, then the end of the connection.
    const std::string part = str_crypt_ansi(std::string(3000, 'a'));
    // The fields left out keep their defaults: the part is sent once, without a pause, and then
    // the connection closes with 6000 announced bytes still owed.
    server_.Answer("/cut", {AnswerHead("200 OK", "Content-Length: 9000\r\n"), part});
    EXPECT_EQ(Fetch("/cut"), std::string(3000, 'a'));
    const TFetchReport report = OnlyReport();
    EXPECT_EQ(report.End, TFetchEnd::Failed);
    EXPECT_EQ(report.BytesReceived, 3000u);
}

TEST_F(ServiceQueryTest, connection_reset_mid_body_gives_the_part_received_and_is_reported_as_failed) {
    const std::string part = str_crypt_ansi(std::string(3000, 'r'));
    // The part goes out together with the head and Repeat is empty, so the reset follows with
    // nothing more to send.
    server_.Answer("/cut", {AnswerHead("200 OK", "Content-Length: 9000\r\n") + part, "", std::chrono::milliseconds(0),
                            1, TAnswerEnd::Reset});
    const std::string reply = Fetch("/cut");
    // A reset may overtake bytes that had not been read yet; whatever arrived before it is kept.
    EXPECT_LE(reply.size(), 3000u);
    // Any length from 0 to 3000 passes, but what was kept must be descrambled and unaltered.
    EXPECT_EQ(reply, std::string(reply.size(), 'r'));
    const TFetchReport report = OnlyReport();
    EXPECT_EQ(report.End, TFetchEnd::Failed);
    EXPECT_EQ(report.BytesReceived, reply.size());
}

TEST_F(ServiceQueryTest, stray_bytes_after_an_answer_never_become_the_next_reply) {
    // A whole answer that keeps the connection, then a whole answer nobody asked for on it.
    const std::string body = str_crypt_ansi(kReply);
    const std::string stray = str_crypt_ansi("error:6");
    // The head doesn't announce a close, so the client may keep the connection for reuse. The
    // stray answer follows after 100 ms, and the 400 ms sleep leaves about 300 ms for it to
    // arrive. A fetch that reused the connection would then return "error:6".
    server_.Answer("/signal", {AnswerHead("200 OK", "Content-Length: " + std::to_string(body.size()) + "\r\n") + body,
                               AnswerHead("200 OK", "Content-Length: " + std::to_string(stray.size()) + "\r\n") + stray,
                               std::chrono::milliseconds(100), 1, TAnswerEnd::Close});
    EXPECT_EQ(Fetch("/signal"), kReply);
    // Long enough for the stray bytes to arrive and the connection to end before the next query.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    server_.Answer("/signal", WholeAnswer(200, body));

    EXPECT_EQ(Fetch("/signal"), kReply);
    // Two requests prove that the second reply was really asked for.
    EXPECT_EQ(server_.RequestsTo("/signal"), 2);
}

TEST_F(ServiceQueryTest, authentication_challenge_is_not_answered_and_its_body_is_the_reply) {
    // NTLM is offered as well because some HTTP clients answer it by themselves with the signed-in
    // user's credentials. One request and no Authorization header show that this didn't happen.
    Serve("/signal", "error: sign in", 401, "WWW-Authenticate: Basic realm=\"signal\"\r\nWWW-Authenticate: NTLM\r\n");
    EXPECT_EQ(Fetch("/signal"), "error: sign in");
    EXPECT_EQ(server_.RequestsTo("/signal"), 1);
    EXPECT_EQ(HeaderValue(server_.LastRequest(), "Authorization"), "(missing)");
    EXPECT_EQ(OnlyReport().HttpStatus, 401);
}

} // namespace
