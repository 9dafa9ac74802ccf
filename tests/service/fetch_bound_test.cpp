// Tests that every service query ends within its bounds, keeps what it should of the answer and reports how it ended,
// against local services that misbehave in each way the bounds are there for, the same rows for the fetch of every
// platform.
#include "service/fetch_limits.h"
#include "service/fetch_report.h"
#include "service/service_query.h"
#include "service/text_codecs.h"
#include "tests/service/bound_case.h"
#include "tests/service/full_backlog_listener.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// Room above every bound for a loaded machine: a bound that is missed misses by far more (the next byte, the next
// refresh), so this catches real faults without timing flakes.
constexpr auto kMargin = 1500ms;

const std::string kPassword = "Secret 1";

// The one thing standing at the service's address for one query.
class TStandIn {
public:
    explicit TStandIn(TService service) {
        if (auto* answer = std::get_if<TScriptedAnswer>(&service)) {
            server_ = std::make_unique<TScriptedServer>();
            server_->Answer("/signal", std::move(*answer));
            port_ = server_->Port();
        } else if (std::holds_alternative<TNeverAccepting>(service)) {
            listener_ = std::make_unique<TFullBacklogListener>();
            port_ = listener_->Port();
        } else {
            port_ = TLoopbackSocket::UnusedPort();
        }
    }

    TEncodedAddress Address() const { return LocalSignalAddress(port_); }

private:
    std::unique_ptr<TScriptedServer> server_;
    std::unique_ptr<TFullBacklogListener> listener_;
    int port_ = -1;
};

TEST_P(FetchBoundTest, query_ends_within_its_bound_keeps_its_reply_and_reports_why) {
    const TBoundCase& row = GetParam();
    const TStandIn standIn(row.Service());

    const TClock::time_point start = TClock::now();
    const std::string reply = tl_x(standIn.Address(), kPassword, true);
    const auto took = TClock::now() - start;
    // Kept in the XML output (--gtest_output=xml) for measuring how long each misbehaving service holds a query.
    RecordProperty("took_ms", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));

    EXPECT_GE(took, row.EndsNoEarlierThan);
    EXPECT_LE(took, row.EndsBy + kMargin);
    EXPECT_GE(reply.size(), row.ReplyMin);
    EXPECT_LE(reply.size(), row.ReplyMax);
    EXPECT_EQ(reply, std::string(reply.size(), row.ReplyLetter));
    if (!row.End) {
        EXPECT_TRUE(reports_.empty());
        return;
    }
    ASSERT_EQ(reports_.size(), 1u);
    const TFetchReport& report = reports_.front();
    EXPECT_EQ(report.End, *row.End);
    EXPECT_EQ(report.HttpStatus, row.HttpStatus);
    if (report.End == TFetchEnd::SizeCapReached) {
        EXPECT_GT(report.BytesReceived, kBodySizeCap);
    } else {
        EXPECT_EQ(report.BytesReceived, reply.size());
    }
    EXPECT_GE(report.Elapsed, row.EndsNoEarlierThan);
    EXPECT_LE(report.Elapsed, took);
    const std::string line = DescribeFetch(report);
    RecordProperty("report", line);
    for (const std::string& secret :
         std::vector<std::string>{"p=", "v=17", "rand=", "Secret", str_crypt_ansi("Secret")}) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// The slow rows run past a bound on purpose (up to the whole fetch's 15 s); each is its own test case, so they can
// run side by side.
INSTANTIATE_TEST_SUITE_P(
    Cases, FetchBoundTest,
    testing::Values(
        TBoundCase{"complete answer",
                   [] { return TService{Held(AnswerHead("200 OK", ContentLength(4)), Scrambled('a', 4))}; },
                   std::nullopt, 200, 'a', 4, 4, 0ms, 1000ms},
        TBoundCase{"error status",
                   [] { return TService{Held(AnswerHead("404 Not Found", ContentLength(4)), Scrambled('e', 4))}; },
                   TFetchEnd::Complete, 404, 'e', 4, 4, 0ms, 1000ms},
        TBoundCase{"refused", [] { return TService{TRefusing{}}; }, TFetchEnd::Refused, 0, 'x', 0, 0, 0ms, 1000ms},
        TBoundCase{"closed before any answer", [] { return TService{TScriptedAnswer{}}; }, TFetchEnd::Refused, 0, 'x',
                   0, 0, 0ms, 1000ms},
        TBoundCase{"accepts and never answers", [] { return TService{Held("", "")}; }, TFetchEnd::Stalled, 0, 'x', 0, 0,
                   kStallTimeout, kStallTimeout},
        TBoundCase{"stalls mid-body",
                   [] { return TService{Held(AnswerHead("200 OK", ContentLength(9000)) + Scrambled('b', 3000), "")}; },
                   TFetchEnd::Stalled, 200, 'b', 3000, 3000, kStallTimeout, kStallTimeout},
        TBoundCase{
            "body drips a byte every 2 s",
            [] { return TService{Endless(AnswerHead("200 OK", ContentLength(9000)), Scrambled('d', 1), 2000ms)}; },
            TFetchEnd::DeadlinePassed, 200, 'd', 5, 8, kFetchDeadline, kFetchDeadline},
        TBoundCase{"body of exactly the cap",
                   [] {
                       return TService{
                           Held(AnswerHead("200 OK", ContentLength(kBodySizeCap)), Scrambled('c', kBodySizeCap))};
                   },
                   std::nullopt, 200, 'c', kBodySizeCap, kBodySizeCap, 0ms, 5000ms},
        TBoundCase{"body one byte beyond the cap",
                   [] {
                       return TService{Held(AnswerHead("200 OK", ContentLength(kBodySizeCap + 1)),
                                            Scrambled('g', kBodySizeCap + 1))};
                   },
                   TFetchEnd::SizeCapReached, 200, 'g', 0, 0, 0ms, 5000ms},
        TBoundCase{"endless body", [] { return TService{Endless(AnswerHead("200 OK"), Scrambled('f', 65536), 0ms)}; },
                   TFetchEnd::SizeCapReached, 200, 'f', 0, 0, 0ms, 5000ms},
        // A full queue drops the opening packets of a new connection, so it neither stands nor is refused.
        TBoundCase{"never accepts", [] { return TService{TNeverAccepting{}}; }, TFetchEnd::ConnectTimeout, 0, 'x', 0, 0,
                   kConnectTimeout, kConnectTimeout},
        TBoundCase{"header lines drip every 2 s",
                   [] { return TService{Endless("HTTP/1.1 200 OK\r\n", "X-Wait: 1\r\n", 2000ms)}; },
                   TFetchEnd::DeadlinePassed, 200, 'x', 0, 0, kFetchDeadline, kFetchDeadline},
        TBoundCase{"endless 102 Processing",
                   [] { return TService{Endless("", "HTTP/1.1 102 Processing\r\n\r\n", 1000ms)}; },
                   TFetchEnd::DeadlinePassed, 102, 'x', 0, 0, kFetchDeadline, kFetchDeadline},
        TBoundCase{"one 103 Early Hints before the answer",
                   [] {
                       return TService{Held("HTTP/1.1 103 Early Hints\r\nLink: </style.css>\r\n\r\n" +
                                                AnswerHead("200 OK", ContentLength(4)),
                                            Scrambled('h', 4))};
                   },
                   std::nullopt, 200, 'h', 4, 4, 0ms, 1000ms},
        // Head, body and the bytes beyond it in one piece, as they arrive together in one packet.
        TBoundCase{"body longer than its Content-Length",
                   [] {
                       return TService{
                           Held(AnswerHead("200 OK", ContentLength(4)) + Scrambled('i', 4) + Scrambled('j', 100), "")};
                   },
                   std::nullopt, 200, 'i', 4, 4, 0ms, 1000ms},
        TBoundCase{
            "conflicting Content-Length",
            [] { return TService{Held(AnswerHead("200 OK", ContentLength(4) + ContentLength(6)), Scrambled('k', 6))}; },
            TFetchEnd::Failed, 200, 'x', 0, 0, 0ms, 1000ms},
        TBoundCase{"negative Content-Length",
                   [] { return TService{Held(AnswerHead("200 OK", "Content-Length: -4\r\n"), Scrambled('l', 4))}; },
                   TFetchEnd::Failed, 200, 'x', 0, 0, 0ms, 1000ms}));

// A peer that sends header lines as fast as it can: the query ends within its deadline with no answer, whatever the
// client calls the end (a header too large, or the deadline).
TEST(FetchHeaderFlood, query_ends_within_the_deadline_with_no_answer) {
    std::vector<TFetchReport> reports;
    SetFetchReporter([&reports](const TFetchReport& report) { reports.push_back(report); });
    std::string lines;
    while (lines.size() < 65536) {
        lines += "X-Flood: " + std::string(100, 'f') + "\r\n";
    }
    const TStandIn standIn(TService{Endless("HTTP/1.1 200 OK\r\n", lines, 0ms)});

    const TClock::time_point start = TClock::now();
    const std::string reply = tl_x(standIn.Address(), kPassword, true);
    const auto took = TClock::now() - start;
    SetFetchReporter(nullptr);

    EXPECT_LE(took, kFetchDeadline + kMargin);
    EXPECT_EQ(reply, "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().End, TFetchEnd::Complete);
}

} // namespace
