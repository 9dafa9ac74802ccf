// The invented signal replies: their layout, the sequence over time or queries, and the trade log.
#include "service/code_page.h"
#include "service/reply.h"
#include "tools/demo-service/signal_generator.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

constexpr std::time_t kStepStart = 1'700'000'010; // a multiple of 30 s

// Reads a generated reply through the client's own functions, so a layout the client could not
// read fails here. After a failure an empty record is returned, which lets the calling test go on.
TSignalRecord Read(const TSignalReply& reply) {
    EXPECT_EQ(ClassifyReply(reply.Text).Kind, TReplyKind::rkAccepted);
    const auto record = ReadSignalRecord(reply.Text);
    EXPECT_TRUE(record.has_value()) << reply.Text;
    return record.value_or(TSignalRecord{});
}

// Criteria and signal in one comparable text, e.g. "1101 CALL".
std::u16string Shown(const TSignalRecord& record) {
    std::u16string shown;
    for (const bool met : {record.Criteria1, record.Criteria2, record.Criteria3, record.Criteria4}) {
        shown += met ? u'1' : u'0';
    }
    return shown + u" " + record.Signal;
}

TEST(SignalGenerator, reply_has_eleven_fields_with_sequence_step_and_signal_word) {
    // With 15-second slots a step lasts two slots, 30 seconds. The 42 is the query's sequence
    // number, expected back in the third field.
    const TSignalReply reply = TSignalGenerator(15, std::nullopt, false).Reply(kStepStart, 42);
    const auto fields = php_explode(u";", AnsiToUnicode(reply.Text));
    ASSERT_EQ(fields.size(), 11u) << reply.Text;
    EXPECT_EQ(fields[0], u"v1.7v");
    EXPECT_EQ(fields[2], u"42");
    // The step number is the time divided by the step length: 1,700,000,010 / 30 = 56,666,667.
    EXPECT_EQ(fields[3], AnsiToUnicode(std::to_string(kStepStart / 30)));
    EXPECT_EQ(fields[4], u"demo");
    // The signal word given beside the text must agree with the one the client reads out of it.
    EXPECT_EQ(AnsiToUnicode(reply.Signal), Read(reply).Signal);
}

TEST(SignalGenerator, signal_holds_for_two_slots_and_changes_at_every_step) {
    const TSignalGenerator generator(15, std::nullopt, false);
    std::set<std::u16string> signals;
    for (std::time_t step = 0; step < 12; ++step) {
        const std::time_t start = kStepStart + step * 30;
        const TSignalRecord first = Read(generator.Reply(start, 1));
        // Second 29 is the last of the step. The sequence number differs between the two queries,
        // which shows that only the time moves the signal in this mode.
        EXPECT_EQ(Shown(Read(generator.Reply(start + 29, 2))), Shown(first));
        EXPECT_NE(Read(generator.Reply(start + 30, 3)).Signal, first.Signal) << start;
        signals.insert(first.Signal);
    }
    // Changing at each step could be met by two alternating signals, so the test also asks that
    // all three turn up within the twelve steps.
    EXPECT_EQ(signals, (std::set<std::u16string>{u"CALL", u"PUT", u"NO TRADE"}));
}

TEST(SignalGenerator, shorter_slots_move_the_sequence_faster) {
    // One-second slots make a step of two seconds: one second later the signal is the same, two
    // seconds later it is the next one.
    const TSignalGenerator generator(1, std::nullopt, false);
    EXPECT_EQ(Read(generator.Reply(kStepStart + 1, 1)).Signal, Read(generator.Reply(kStepStart, 1)).Signal);
    EXPECT_NE(Read(generator.Reply(kStepStart + 2, 1)).Signal, Read(generator.Reply(kStepStart, 1)).Signal);
}

TEST(SignalGenerator, every_query_can_move_the_sequence_on) {
    const TSignalGenerator generator(15, std::nullopt, true);
    for (std::uint64_t sequence = 1; sequence <= 12; ++sequence) {
        // The time stands still here, so the sequence number alone has to bring the change.
        EXPECT_NE(Read(generator.Reply(kStepStart, sequence + 1)).Signal,
                  Read(generator.Reply(kStepStart, sequence)).Signal);
    }
}

TEST(SignalGenerator, fixed_signal_is_sent_at_every_step) {
    // Changing on every query is switched on as well, to show that the fixed signal wins over it.
    // The option value "2" stands for PUT.
    const TSignalGenerator generator(15, "2", true);
    for (std::uint64_t sequence = 1; sequence <= 12; ++sequence) {
        const TSignalReply reply = generator.Reply(kStepStart, sequence);
        EXPECT_EQ(Read(reply).Signal, u"PUT");
        EXPECT_EQ(reply.Signal, "PUT");
    }
}

TEST(SignalGenerator, trade_log_lists_up_to_three_earlier_trades) {
    // The pattern must match a whole entry: time, pair, direction, a price with five decimals and
    // the outcome. NO TRADE is not a direction it admits, so steps without a trade may not be
    // listed.
    const std::regex line(R"(\d\d:\d\d EUR/USD (CALL|PUT) 1\.\d{5} (WIN|LOSS))");
    const TSignalGenerator generator(15, std::nullopt, false);
    for (std::time_t step = 0; step < 12; ++step) {
        const TSignalRecord record = Read(generator.Reply(kStepStart + step * 30, 1));
        // The log is full at every tested step, even at the first, so it does not depend on
        // earlier calls to the generator.
        EXPECT_EQ(record.TradeLog.size(), 3u);
        for (const auto& entry : record.TradeLog) {
            EXPECT_TRUE(std::regex_match(UnicodeToAnsi(entry), line)) << UnicodeToAnsi(entry);
        }
    }
}

} // namespace
