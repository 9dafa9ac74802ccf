// The demo service answering real signal queries over loopback, as the client sends and reads them.
#include "service/reply.h"
#include "service/text_codecs.h"
#include "tests/demo-service/client_query.h"
#include "tests/demo-service/running_demo_server.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace {

TDemoOptions WithPassword(std::string password) {
    TDemoOptions options;
    options.Password = std::move(password);
    return options;
}

TEST(DemoServer, right_password_gets_a_signal_reply_the_client_reads) {
    // Default options are used here, so the accepted password is "demo".
    TRunningDemoServer server;
    const std::string reply = server.Query("demo");

    EXPECT_EQ(ClassifyReply(reply).Kind, TReplyKind::rkAccepted);
    const auto record = ReadSignalRecord(reply);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->Signal == u"CALL" || record->Signal == u"PUT" || record->Signal == u"NO TRADE");
    EXPECT_FALSE(record->TradeLog.empty());
    for (const auto& line : record->TradeLog) {
        EXPECT_FALSE(line.empty());
    }
}

TEST(DemoServer, wrong_or_missing_password_gets_error_6) {
    TRunningDemoServer server;
    // Only the case of one letter differs from the right password, so the comparison has to be
    // case-sensitive.
    EXPECT_EQ(server.Query("Demo"), "error:6");
    EXPECT_EQ(server.Query(""), "error:6");
    // The password unscrambled, as a client that forgot the scrambler would send it.
    EXPECT_EQ(str_crypt_ansi(server.Get(server.Path() + "?v=17&p=demo&rand=1")->body), "error:6");
    // Here the parameter is absent altogether, whereas the empty password above still sent "p=".
    // Get returns the body as it came, so the test descrambles it itself, with the same function
    // that scrambles a password.
    EXPECT_EQ(str_crypt_ansi(server.Get(server.Path() + "?v=17&rand=1")->body), "error:6");
}

TEST(DemoServer, password_outside_ascii_travels_as_code_page_bytes) {
    // Euro sign, e with acute, space and plus: byte 80 of the code page is above 255 as a code unit.
    const std::string password = "\x80uro \xE9t\xE9+1";
    // Checks the premise of the test: unless the scrambled password still contains the escape %80,
    // the queries below would not exercise that byte.
    ASSERT_NE(ClientPasswordParameter(password).find("%80"), std::string::npos);

    TRunningDemoServer server(WithPassword(password));
    EXPECT_EQ(ClassifyReply(server.Query(password)).Kind, TReplyKind::rkAccepted);
    // This is the same password after a conversion that lost the euro sign to "?". It must not
    // count as equal.
    EXPECT_EQ(server.Query("?uro \xE9t\xE9+1"), "error:6");
}

TEST(DemoServer, reject_after_counts_only_accepted_queries) {
    TDemoOptions options;
    options.RejectAfter = 2;
    TRunningDemoServer server(options);
    // The wrong password goes first on purpose: if it counted towards the limit of 2, the second
    // right query would already be refused.
    EXPECT_EQ(server.Query("wrong"), "error:6");
    EXPECT_EQ(ClassifyReply(server.Query("demo")).Kind, TReplyKind::rkAccepted);
    EXPECT_EQ(ClassifyReply(server.Query("demo")).Kind, TReplyKind::rkAccepted);
    EXPECT_EQ(server.Query("demo"), "error:6");
    // Asked once more because the refusal has to last, not just skip a single query.
    EXPECT_EQ(server.Query("demo"), "error:6");
}

TEST(DemoServer, error_text_answers_every_query_whatever_the_password) {
    TDemoOptions options;
    options.ErrorText = "error:maintenance";
    TRunningDemoServer server(options);
    EXPECT_EQ(server.Query("demo"), "error:maintenance");
    EXPECT_EQ(server.Query("wrong"), "error:maintenance");
}

TEST(DemoServer, scripted_replies_go_out_raw_in_turn_and_the_last_one_repeats) {
    TDemoOptions options;
    // The length 10 covers the five characters of "v1.7v", the NUL and "tail"; without it the
    // string would end at the NUL.
    options.Replies = {"v1.7v;a\r\nb;;;;1;1;1;1;2;x|y", std::string("v1.7v\0tail", 10), "error:7"};
    TRunningDemoServer server(options);
    // A refused query uses up no scripted reply, so the loop below still begins with the first
    // one.
    EXPECT_EQ(server.Query("wrong"), "error:6");
    // Four queries meet three replies, so the fourth gets "error:7" again.
    for (const auto& expected : {options.Replies[0], options.Replies[1], options.Replies[2], options.Replies[2]}) {
        EXPECT_EQ(server.Query("demo"), expected);
    }
}

TEST(DemoServer, delayed_and_stalled_answers_arrive_whole) {
    TDemoOptions options;
    options.DelayMs = 20;
    options.StallMs = 20;
    options.Replies = {"v1.7v;0;0;0;0;1;1;1;1;1;a|b"};
    TRunningDemoServer server(options);
    // Comparing the entire text catches an answer that a pause cut short or split.
    EXPECT_EQ(server.Query("demo"), options.Replies[0]);
}

TEST(DemoServer, other_paths_get_404) {
    TRunningDemoServer server;
    const auto result = server.Get("/other?v=17&p=x");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    // A path that merely begins with the right one is refused too, so a prefix match would not do.
    EXPECT_EQ(server.Get(server.Path() + "/more")->status, 404);
}

TEST(DemoServer, log_has_one_line_per_request_and_never_the_password) {
    TDemoOptions options;
    options.Password = "s3cret";
    TRunningDemoServer server(options);
    server.Query("s3cret");
    server.Query("wrong");
    server.Get("/other");
    // Stopping comes before the counting, so the log is finished when its lines are counted: two
    // signal queries and one unknown path make three.
    const std::string log = server.StopAndTakeLog();

    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
    EXPECT_NE(log.find("?v=17&p=(hidden)&rand="), std::string::npos);
    EXPECT_NE(log.find("accepted"), std::string::npos);
    EXPECT_NE(log.find("rejected"), std::string::npos);
    EXPECT_NE(log.find("404"), std::string::npos);
    // Passwords travel scrambled and URL-encoded, so the log is searched for that form. The
    // refused password must stay hidden as well.
    for (const std::string& secret : {ClientPasswordParameter("s3cret"), ClientPasswordParameter("wrong")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

TEST(DemoServer, stop_cuts_a_pending_delay_short) {
    TDemoOptions options;
    options.DelayMs = 600'000;
    TRunningDemoServer server(options);
    std::string reply = "not yet";
    // The query blocks until it is answered or cut off, so it needs its own thread. That thread
    // writes `reply`, which may be read here only after the join.
    std::thread query([&] { reply = server.Query("demo"); });
    // The result is kept and asserted after the join: leaving the test while the thread is still
    // joinable would end the whole program. Waiting for the log line also makes sure that the stop
    // meets a query already accepted, not one still on its way.
    const bool answering = server.Log().WaitFor("accepted", std::chrono::seconds(10));
    // Stop waits for Run to end, and Run waits for the answer in flight: a delay that Stop did not cut would hold
    // this test for ten minutes.
    server.StopAndTakeLog();
    query.join();
    ASSERT_TRUE(answering);
    // Query gives an empty text for a failed request; the starting value "not yet" tells that
    // apart from a query that never returned.
    EXPECT_EQ(reply, "");
}

} // namespace
