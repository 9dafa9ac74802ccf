// Tests of the fetch report: which ends of a fetch are reported, the time they took, and the words of the log line.
#include "service/fetch_report.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Collects the reports of one test. The reporter refers to this object, so TearDown has to remove
// it before the object goes.
class FetchReportTest : public testing::Test {
protected:
    void SetUp() override {
        SetFetchReporter([this](const TFetchReport& report) { reports_.push_back(report); });
    }
    void TearDown() override { SetFetchReporter(nullptr); }

    std::vector<TFetchReport> reports_;
};

TEST_F(FetchReportTest, only_a_complete_answer_with_a_2xx_status_goes_unreported) {
    const TFetchClock::time_point start = TFetchClock::now();
    // 200 and 299 are the edges of the success range; 199 and 300 below are their nearest
    // neighbours outside it and must be reported.
    for (const long status : {200L, 204L, 299L}) {
        ReportFetchEnd({TFetchEnd::Complete, status, 4, "", 0ms}, start);
    }
    EXPECT_TRUE(reports_.empty());

    ReportFetchEnd({TFetchEnd::Complete, 199, 0, "", 0ms}, start);
    ReportFetchEnd({TFetchEnd::Complete, 300, 0, "", 0ms}, start);
    // A status of 200 does not keep this one quiet, because the fetch stalled before its answer
    // was complete.
    ReportFetchEnd({TFetchEnd::Stalled, 200, 3000, "", 0ms}, start);
    ReportFetchEnd({TFetchEnd::Refused, 0, 0, "", 0ms}, start);
    // Stops here on a wrong count, since the lines below index the reports.
    ASSERT_EQ(reports_.size(), 4u);
    EXPECT_EQ(reports_[0].HttpStatus, 199);
    EXPECT_EQ(reports_[1].HttpStatus, 300);
    EXPECT_EQ(reports_[2].End, TFetchEnd::Stalled);
    EXPECT_EQ(reports_[2].BytesReceived, 3000u);
    EXPECT_EQ(reports_[3].End, TFetchEnd::Refused);
}

TEST_F(FetchReportTest, elapsed_time_runs_from_the_start_of_the_fetch_to_its_report) {
    const TFetchClock::time_point before = TFetchClock::now();
    // Setting the start 15 s in the past tests a long fetch without waiting. The 0 ms in the
    // report must be replaced by the measured time.
    ReportFetchEnd({TFetchEnd::DeadlinePassed, 200, 7, "", 0ms}, before - 15s);
    // The clock is read after the report was made, so this stays an upper limit however slow the
    // machine is.
    const auto longest = std::chrono::duration_cast<std::chrono::milliseconds>(TFetchClock::now() - before) + 15s;
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_GE(reports_.front().Elapsed, 15s);
    EXPECT_LE(reports_.front().Elapsed, longest);
}

TEST_F(FetchReportTest, reported_detail_never_carries_a_query_string) {
    // Both ways of reporting are tried, since each must cut the detail before the receiver sees
    // it.
    ReportFetch({TFetchEnd::Failed, 0, 0, "bad URL http://h/s?v=17&p=Qw&rand=1", 0ms});
    ReportFetchEnd({TFetchEnd::Failed, 0, 0, "bad URL http://h/s?v=17&p=Qw&rand=1", 0ms}, TFetchClock::now());
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[0].Detail, "bad URL http://h/s");
    EXPECT_EQ(reports_[1].Detail, "bad URL http://h/s");
}

TEST(FetchReportText, query_strings_are_cut_out_of_the_client_s_words) {
    // The cut runs from the '?' to the closing quote and keeps the words after it.
    EXPECT_EQ(WithoutQueryStrings("Malformed 'http://host/signal?v=17&p=Qw+4&rand=12' given"),
              "Malformed 'http://host/signal' given");
    // An '&' starts a cut even with no '?' before it, and the space ends it.
    EXPECT_EQ(WithoutQueryStrings("path/signal&p=secret end"), "path/signal end");
    // Text with neither mark must pass unchanged, apostrophe and colon included.
    EXPECT_EQ(WithoutQueryStrings("Failed to connect to 127.0.0.1 port 8 after 0 ms: Couldn't connect to server"),
              "Failed to connect to 127.0.0.1 port 8 after 0 ms: Couldn't connect to server");
}

TEST(FetchReportText, a_throwing_receiver_does_not_reach_the_fetch) {
    // The receiver throws on every report it gets, so the exception has to be stopped inside the
    // reporting functions.
    SetFetchReporter([](const TFetchReport&) { throw std::runtime_error("log full"); });
    EXPECT_NO_THROW(ReportFetch({}));
    EXPECT_NO_THROW(ReportFetchEnd({TFetchEnd::Failed, 0, 0, "", 0ms}, TFetchClock::now()));
    SetFetchReporter(nullptr);
}

TEST(FetchReportText, log_line_names_the_query_how_it_ended_and_what_arrived) {
    // The 5000 ms belongs to the reason, the time without a byte, while 7012 ms is the length of
    // the whole fetch. An empty detail adds no brackets.
    EXPECT_EQ(ServiceQueryLogLine({TFetchEnd::Stalled, 200, 3000, "", 7012ms}),
              "service query: no byte for 5000 ms: ended after 7012 ms, HTTP status 200, 3000 body bytes received");
    // Status 0 is written as "no HTTP status", and a detail follows in brackets.
    EXPECT_EQ(ServiceQueryLogLine({TFetchEnd::Refused, 0, 0, "Couldn't connect to server", 0ms}),
              "service query: the connection was refused: ended after 0 ms, no HTTP status, 0 body bytes received "
              "(Couldn't connect to server)");
    // A complete answer is described by its failed status, since nothing went wrong with the
    // transfer itself.
    EXPECT_EQ(ServiceQueryLogLine({TFetchEnd::Complete, 404, 12, "", 3ms}),
              "service query: the answer was not a success: ended after 3 ms, HTTP status 404, 12 body bytes "
              "received");
}

} // namespace
