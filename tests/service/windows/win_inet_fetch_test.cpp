// Tests of the fetch through WinINet and of the service query against a real HTTP server on a free local port.
#include "service/fetch_report.h"
#include "service/service_query.h"
#include "service/text_codecs.h"
#include "tests/service/case_table.h"
#include "tests/service/windows/socket_test_server.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// A stall ends the transfer 5 s after the last byte; this bound leaves room for a loaded machine.
constexpr auto kStallBound = 7500ms;
// The whole fetch ends 15 s after it began.
constexpr auto kDeadline = 15s;
// 2.5 s above the deadline, as slack for a loaded machine.
constexpr auto kDeadlineBound = 17500ms;
// 8 shifted left by 20 bits is 8,388,608 bytes.
constexpr std::size_t kBodyCapBytes = std::size_t{8} << 20;

const std::string kReply = "v1.7v;12:00;7;x;y;1;0;1;0;2;Buy EUR/USD|Sold";

// Each test gets a fresh fixture, so its server starts with no answers and zero counts, and its
// list of reports is empty.
class WinInetFetchTest : public testing::Test {
protected:
    void SetUp() override {
        SetFetchReporter([this](const TFetchReport& report) { reports_.push_back(report); });
    }
    // The reporter holds a pointer to this fixture, so it is replaced before the fixture is
    // destroyed.
    void TearDown() override { SetFetchReporter({}); }

    // Answers `path` with `plain` scrambled, the way the service sends its replies.
    void Serve(const std::string& path, const std::string& plain, int status = 200, const std::string& headers = "") {
        TScriptedAnswer answer;
        answer.Status = status;
        // The tests compare a fetched body with the plain text, so they pass only if the fetch
        // undoes this scrambling.
        answer.Body = str_crypt_ansi(plain);
        answer.ExtraHeaders = headers;
        server_.Answer(path, answer);
    }

    // Sends `part` of a body announced as three times longer, then stalls or closes the connection.
    void ServeCutBody(const std::string& path, const std::string& part, TAnswerEnd end) {
        TScriptedAnswer answer;
        answer.Body = part;
        // 3000 bytes are announced as 9000, which lets the client tell that the body is short. An
        // empty part would announce 0 and count as complete.
        answer.AnnouncedLength = part.size() * 3;
        answer.End = end;
        server_.Answer(path, answer);
    }

    std::string Fetch(const std::string& path, bool keepAlive = true) {
        // The path is widened char by char, which is right for ASCII only.
        return DownloadFileAnsiString(server_.EncodedPrefix(), std::u16string(path.begin(), path.end()), keepAlive);
    }

    // The one report of the test's fetches; an empty one with End "Complete" and status 0 when there was none.
    TFetchReport OnlyReport() const {
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The line below must therefore cope with an empty list.
        EXPECT_EQ(reports_.size(), 1u);
        return reports_.empty() ? TFetchReport{} : reports_.back();
    }

    TSocketTestServer server_;
    std::vector<TFetchReport> reports_;
};

// Order and repeats are lost in the set, so a comparison shows which names were sent but not how
// often.
std::set<std::string> HeaderNames(const TSeenRequest& seen) {
    std::set<std::string> names;
    for (const auto& [name, value] : seen.Headers) {
        names.insert(name);
    }
    return names;
}

std::string HeaderValue(const TSeenRequest& seen, const std::string& name) {
    // Matches the name with its exact case and takes the first hit. "(missing)" keeps an absent
    // header apart from one with an empty value.
    const auto found = std::find_if(seen.Headers.begin(), seen.Headers.end(),
                                    [&name](const auto& header) { return header.first == name; });
    return found == seen.Headers.end() ? "(missing)" : found->second;
}

TEST_F(WinInetFetchTest, tl_x_sends_the_scrambled_encoded_password_and_local_seconds) {
    Serve("/signal", kReply);
    // The times taken before and after bracket the rand parameter. Both ends are inclusive, as the
    // whole call can fall within one second.
    const auto before = DateTimeToUnix(NowLocalDateTime());
    const std::string reply = tl_x(server_.Address(u"/signal", u"?v=17"), "Ab 1+%\x80", true);
    const auto after = DateTimeToUnix(NowLocalDateTime());

    EXPECT_EQ(reply, kReply);
    const TSeenRequest seen = server_.LastRequest();
    std::smatch match;
    // In the expected password "Ab" has become "Qw" and "1" has become "4", the space travels as
    // "+", and "+", "%" and the byte 0x80 are percent-encoded. This is an ASSERT because without a
    // match the group would be empty and stoll would throw.
    ASSERT_TRUE(std::regex_match(seen.Target, match, std::regex(R"(/signal\?v=17&p=Qw\+4%2B%25%80&rand=(\d+))")))
        << seen.Target;
    const long long rand = std::stoll(match[1]);
    EXPECT_GE(rand, before);
    EXPECT_LE(rand, after);
    // A complete transfer with status 200 makes no report.
    EXPECT_TRUE(reports_.empty());
}

TEST_F(WinInetFetchTest, request_is_a_get_with_agent_pragma_and_keep_alive_and_no_other_header) {
    Serve("/signal", kReply);
    tl_x(server_.Address(u"/signal", u"?v=17"), "demo", true);

    const TSeenRequest seen = server_.LastRequest();
    EXPECT_EQ(seen.Method, "GET");
    EXPECT_EQ(seen.Version, "HTTP/1.1");
    // The whole set is compared, so a header added by WinINet itself would fail the test too.
    EXPECT_EQ(HeaderNames(seen), (std::set<std::string>{"Connection", "Host", "Pragma", "User-Agent"}));
    EXPECT_EQ(HeaderValue(seen, "User-Agent"), "TC");
    EXPECT_EQ(HeaderValue(seen, "Pragma"), "no-cache");
    EXPECT_EQ(HeaderValue(seen, "Connection"), "Keep-Alive");
    EXPECT_EQ(HeaderValue(seen, "Host"), "127.0.0.1:" + std::to_string(server_.Port()));
}

TEST_F(WinInetFetchTest, without_keep_alive_the_request_asks_to_close) {
    Serve("/plain", "v1.7v");
    EXPECT_EQ(Fetch("/plain", false), "v1.7v");
    EXPECT_EQ(HeaderValue(server_.LastRequest(), "Connection"), "close");
}

TEST_F(WinInetFetchTest, cookies_are_neither_stored_nor_sent) {
    // The cookie is valid for an hour and for every path, so a client that kept cookies would send
    // it with the second fetch.
    Serve("/signal", kReply, 200, "Set-Cookie: session=abc; Path=/; Max-Age=3600\r\n");
    Fetch("/signal");
    Fetch("/signal");
    EXPECT_EQ(server_.RequestsTo("/signal"), 2);
    EXPECT_EQ(HeaderValue(server_.LastRequest(), "Cookie"), "(missing)");
}

TEST_F(WinInetFetchTest, answers_are_neither_cached_nor_revalidated) {
    // max-age would let a cache answer the second fetch without a request, and the ETag would let
    // it ask with If-None-Match. The count of two rules out the first, the exact set of header
    // names the second.
    Serve("/signal", kReply, 200, "Cache-Control: max-age=3600\r\nETag: \"one\"\r\n");
    EXPECT_EQ(Fetch("/signal"), kReply);
    EXPECT_EQ(Fetch("/signal"), kReply);
    EXPECT_EQ(server_.RequestsTo("/signal"), 2);
    EXPECT_EQ(HeaderNames(server_.LastRequest()), (std::set<std::string>{"Connection", "Host", "Pragma", "User-Agent"}));
}

using TPasswordCase = TCase<std::string, std::string>;

class PasswordParameterTest : public WinInetFetchTest, public testing::WithParamInterface<TPasswordCase> {};

TEST_P(PasswordParameterTest, travels_scrambled_and_encoded) {
    Serve("/signal", kReply);
    tl_x(server_.Address(u"/signal", u"?v=17"), GetParam().Input, true);
    const std::string target = server_.LastRequest().Target;
    // The target is cut before "&rand=", whose value changes with the clock.
    EXPECT_EQ(target.substr(0, target.find("&rand=")), "/signal?v=17&p=" + GetParam().Expected);
}

// The string with a zero byte is built with its length, 5, or the literal would stop at "ab". Its
// result "qw" shows that the password ends at the zero. The last case shows that "-", "_", "." and
// "~" are escaped too, although URLs may carry them as they are.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordParameterTest,
                         testing::Values(TPasswordCase{"", ""}, TPasswordCase{"demo", "xkhy"},
                                         TPasswordCase{"a b", "q+w"}, TPasswordCase{std::string("ab\0cd", 5), "qw"},
                                         TPasswordCase{"\x80\xE9\x81", "%80%E9%81"},
                                         TPasswordCase{"-_.~", "%2D%5F%2E%7E"}));

TEST_F(WinInetFetchTest, body_of_several_kilobytes_comes_back_whole_and_descrambled) {
    std::string body;
    for (int i = 0; body.size() < 6000; ++i) {
        body += "line " + std::to_string(i) + ": Buy EUR/USD at 1." + std::to_string(1000 + i) + "|";
    }
    Serve("/big", body);
    EXPECT_EQ(Fetch("/big"), body);
}

TEST_F(WinInetFetchTest, zero_byte_ends_the_reply_of_tl_x_but_not_the_fetched_body) {
    // The length of 10 counts the zero byte in the middle. Fetch must return all 10 bytes, tl_x
    // only the 7 before the zero.
    const std::string body("v1.7v;1\0;2", 10);
    Serve("/signal", body);
    // The server looks answers up without the query, so this reaches the answer set for "/signal".
    EXPECT_EQ(Fetch("/signal?v=17"), body);
    EXPECT_EQ(tl_x(server_.Address(u"/signal", u"?v=17"), "demo", true), "v1.7v;1");
}

class StatusTest : public WinInetFetchTest, public testing::WithParamInterface<int> {};

TEST_P(StatusTest, body_is_the_reply_whatever_the_status_and_a_failure_status_is_reported) {
    const std::string body = "error: page " + std::to_string(GetParam());
    Serve("/status", body, GetParam());
    EXPECT_EQ(Fetch("/status"), body);
    // Only the failure statuses are reported, and with the end Complete, since the transfer itself
    // went through. The byte count can be compared with the plain body because scrambling keeps
    // the length.
    if (GetParam() == 200) {
        EXPECT_TRUE(reports_.empty());
        return;
    }
    const TFetchReport report = OnlyReport();
    EXPECT_EQ(report.End, TFetchEnd::Complete);
    EXPECT_EQ(report.HttpStatus, GetParam());
    EXPECT_EQ(report.BytesReceived, body.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusTest, testing::Values(200, 404, 500, 503));

TEST_F(WinInetFetchTest, redirection_is_not_followed_and_its_body_is_the_reply) {
    Serve("/moved", "moved away", 302, "Location: /elsewhere\r\n");
    // The target of the redirection has an answer of its own, so following it would show both in
    // the body and in the count.
    Serve("/elsewhere", "v1.7v;redirected");
    EXPECT_EQ(Fetch("/moved"), "moved away");
    EXPECT_EQ(server_.RequestsTo("/elsewhere"), 0);
    EXPECT_EQ(OnlyReport().HttpStatus, 302);
}

TEST_F(WinInetFetchTest, empty_body_gives_the_empty_reply) {
    Serve("/empty", "");
    // Failed fetches give the same empty string, so the reply alone does not tell an empty page
    // from an error.
    EXPECT_EQ(Fetch("/empty"), "");
}

TEST_F(WinInetFetchTest, refused_connection_gives_the_empty_reply_and_is_reported_as_refused) {
    const int port = RefusingPort();
    // RefusingPort gives -1 when no port could be bound, and the address would then be
    // meaningless.
    ASSERT_GT(port, 0);
    const std::u16string host = LocalAuthority(port);
    EXPECT_EQ(DownloadFileAnsiString(Encode64(u"http://" + host), u"/signal", true), "");
    // Taken before tl_x fetches again below, because OnlyReport expects exactly one report.
    const TFetchReport report = OnlyReport();
    EXPECT_EQ(report.End, TFetchEnd::Refused);
    EXPECT_EQ(report.HttpStatus, 0);
    EXPECT_EQ(tl_x({Encode64(u"http://"), Encode64(host), Encode64(u"/signal"), Encode64(u"?v=17")}, "demo", true), "");
}

TEST_F(WinInetFetchTest, report_never_holds_the_query_or_the_password) {
    // A refused connection is used because it is sure to produce a report to look into.
    const int port = RefusingPort();
    ASSERT_GT(port, 0);
    tl_x({Encode64(u"http://"), Encode64(LocalAuthority(port)), Encode64(u"/signal"), Encode64(u"?v=17")}, "secret",
         true);
    const TFetchReport report = OnlyReport();
    // The password is looked for in its scrambled form, the one that goes into the address.
    for (const std::string& part : {std::string("v=17"), std::string("&p="), str_crypt_ansi("secret")}) {
        EXPECT_EQ(report.Detail.find(part), std::string::npos) << report.Detail;
    }
}

TEST_F(WinInetFetchTest, connection_dropped_mid_body_gives_the_part_received) {
    ServeCutBody("/cut", str_crypt_ansi(std::string(3000, 'a')), TAnswerEnd::Close);
    EXPECT_EQ(Fetch("/cut"), std::string(3000, 'a'));
    const TFetchReport report = OnlyReport();
    // The part received is returned as the reply, so only the report tells that 6000 of the 9000
    // announced bytes never came.
    EXPECT_EQ(report.End, TFetchEnd::Failed);
    EXPECT_EQ(report.BytesReceived, 3000u);
}

TEST_F(WinInetFetchTest, stall_mid_body_ends_the_transfer_five_seconds_on_with_the_part_received) {
    ServeCutBody("/stall", str_crypt_ansi(std::string(3000, 'b')), TAnswerEnd::Stall);
    const auto start = TClock::now();
    const std::string body = Fetch("/stall");
    const auto took = TClock::now() - start;
    // The lower bound sits half a second under the 5 s stall time to allow for timer slack. The
    // upper one, 7.5 s, is well short of the 15 s deadline, so the two ways of ending cannot be
    // confused.
    EXPECT_GE(took, 4500ms);
    EXPECT_LT(took, kStallBound);
    EXPECT_EQ(body, std::string(3000, 'b'));
    const TFetchReport report = OnlyReport();
    EXPECT_EQ(report.End, TFetchEnd::Stalled);
    EXPECT_EQ(report.BytesReceived, 3000u);
}

TEST_F(WinInetFetchTest, service_that_never_answers_gives_the_empty_reply_after_the_stall_time) {
    TScriptedAnswer silent;
    // Status 0 makes the server hold the connection in silence. The hold could last 30 s, but the
    // server's destructor wakes it, so the test ends soon after the fetch does.
    silent.Status = 0;
    server_.Answer("/silent", silent);
    const auto start = TClock::now();
    EXPECT_EQ(tl_x(server_.Address(u"/silent", u"?v=17"), "demo", true), "");
    EXPECT_LT(TClock::now() - start, kStallBound);
    EXPECT_EQ(OnlyReport().End, TFetchEnd::Stalled);
}

TEST_F(WinInetFetchTest, trickling_body_ends_at_the_deadline_with_the_part_received) {
    // A byte every 500 ms for 30 s: no wait comes near the stall time-out, so only the deadline ends the fetch.
    TScriptedAnswer trickle;
    trickle.Body = str_crypt_ansi(std::string(60, 'c'));
    trickle.BytePause = 500ms;
    server_.Answer("/trickle", trickle);
    const auto start = TClock::now();
    const std::string body = Fetch("/trickle");
    const auto took = TClock::now() - start;
    EXPECT_GE(took, kDeadline);
    EXPECT_LT(took, kDeadlineBound);
    // At one byte every 500 ms about 30 bytes arrive in 15 s. The bounds are wide because the
    // exact number depends on timing.
    EXPECT_GT(body.size(), 10u);
    EXPECT_LT(body.size(), 60u);
    // Compared with a string of the length received, so the content is checked whatever that
    // length is.
    EXPECT_EQ(body, std::string(body.size(), 'c'));
    const TFetchReport report = OnlyReport();
    EXPECT_EQ(report.End, TFetchEnd::DeadlinePassed);
    EXPECT_EQ(report.BytesReceived, body.size());
}

TEST_F(WinInetFetchTest, body_up_to_the_size_cap_is_the_reply_and_beyond_it_no_answer) {
    const std::string whole(kBodyCapBytes, 'd');
    Serve("/cap", whole);
    EXPECT_EQ(Fetch("/cap"), whole);
    // Also needed for the second half, where OnlyReport must find just the report of the oversized
    // body.
    EXPECT_TRUE(reports_.empty());

    // One byte over the cap loses the whole reply, unlike a stall or a dropped connection, where
    // the part received is kept.
    Serve("/beyond", whole + "d");
    EXPECT_EQ(Fetch("/beyond"), "");
    const TFetchReport report = OnlyReport();
    EXPECT_EQ(report.End, TFetchEnd::SizeCapReached);
    EXPECT_GT(report.BytesReceived, kBodyCapBytes);
}

} // namespace
