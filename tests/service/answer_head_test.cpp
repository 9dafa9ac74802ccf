// Tests of reading an answer head from the raw bytes that follow an interim answer.
#include "service/answer_head.h"

#include <gtest/gtest.h>

namespace {

// Feeds raw answer text to ReadAnswerHead and checks when a head counts as complete and which
// status, lengths and transfer coding it yields. The interim statuses are checked apart, on plain
// numbers.
TEST(AnswerHeadReading, head_is_read_once_its_blank_line_has_come) {
    const std::string head = "HTTP/1.1 200 OK\r\ncontent-length: 4\r\nContent-Length:6 \r\nX: y\r\n\r\n";
    // Without its last line feed the blank line is incomplete, so nothing is read yet.
    EXPECT_FALSE(ReadAnswerHead(head.substr(0, head.size() - 1)));
    const std::optional<TAnswerHead> read = ReadAnswerHead(head + "body");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Status, 200);
    // Header names match in any case, the space after 6 is trimmed, and both values are kept in
    // order.
    EXPECT_EQ(read->ContentLengths, (std::vector<std::string>{"4", "6"}));
    EXPECT_FALSE(read->Chunked);
    // The size ends after the blank line and leaves out "body".
    EXPECT_EQ(read->Size, head.size());
}

TEST(AnswerHeadReading, a_status_line_of_no_http_1_answer_gives_no_status) {
    for (const std::string line : {"HTTP/2 200 OK", "error:6", "HTTP/1.1 2x0 OK", "HTTP/1.1"}) {
        const std::optional<TAnswerHead> read = ReadAnswerHead(line + "\r\n\r\n");
        ASSERT_TRUE(read) << line;
        // The head still counts as read; only its status stays 0.
        EXPECT_EQ(read->Status, 0) << line;
    }
}

TEST(AnswerHeadReading, chunked_transfer_is_noted) {
    const std::optional<TAnswerHead> read = ReadAnswerHead("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Chunked);
}

TEST(AnswerHeadReading, interim_statuses_are_the_1xx_ones_but_101) {
    for (const long status : {100L, 102L, 103L, 199L}) {
        EXPECT_TRUE(IsInterimStatus(status)) << status;
    }
    for (const long status : {0L, 101L, 200L, 404L}) {
        EXPECT_FALSE(IsInterimStatus(status)) << status;
    }
}

} // namespace
