// A libcurl that cannot be loaded ends every query as a failed one does: no answer and a log line, never a crash.
#include "service/fetch_report.h"
#include "service/http_fetch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The test runs with a stand-in libcurl.so.4 first on the library path, which has none of libcurl's functions.
TEST(CurlLoadFailure, queries_without_a_usable_libcurl_give_no_answer_and_say_why) {
    std::vector<TFetchReport> reports;
    SetFetchReporter([&reports](const TFetchReport& report) { reports.push_back(report); });
    // The second query finds the failed load kept, as every later one does.
    EXPECT_EQ(FetchBody("http://127.0.0.1:9/signal?v=17", false), "");
    EXPECT_EQ(FetchBody("http://127.0.0.1:9/signal?v=17", true), "");
    SetFetchReporter({});

    ASSERT_EQ(reports.size(), 2u);
    for (const TFetchReport& report : reports) {
        EXPECT_EQ(report.End, TFetchEnd::Failed);
        EXPECT_EQ(report.HttpStatus, 0);
        EXPECT_NE(report.Detail.find("libcurl could not be loaded"), std::string::npos) << report.Detail;
        EXPECT_NE(report.Detail.find("curl_global_init"), std::string::npos) << report.Detail;
    }
}

} // namespace
