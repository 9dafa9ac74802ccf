// The one-pass split set against the plain rule it stands for: replace every separator by CR LF, then cut lines.
#include "service/code_page.h"
#include "service/reply.h"
#include "tests/util/split_rule_reference.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using TPieces = std::vector<std::u16string>;

TPieces ReferenceExplode(const std::u16string& separator, const std::u16string& text) {
    return varnolite::reference::SplitLines(php_str_replace(separator, u"\r\n", text));
}

// The record read the plain way: the whole reply split into fields, the trade log field split into lines.
std::optional<TSignalRecord> ReferenceRecord(const std::string& reply) {
    if (ClassifyReply(reply).Kind != TReplyKind::rkAccepted) {
        return std::nullopt;
    }
    const TPieces fields = ReferenceExplode(u";", AnsiToUnicode(reply));
    if (fields.size() < 10) {
        return std::nullopt;
    }
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::u16string(); };
    TSignalRecord record;
    record.Criteria1 = field(5) == u"1";
    record.Criteria2 = field(6) == u"1";
    record.Criteria3 = field(7) == u"1";
    record.Criteria4 = field(8) == u"1";
    record.Signal = field(9) == u"1" ? u"CALL" : field(9) == u"2" ? u"PUT" : u"NO TRADE";
    record.TradeLog = TTextLines(ReferenceExplode(u"|", field(10)));
    return record;
}

// Separators that meet line breaks: inside, at either end, doubled, or overlapping themselves.
const std::vector<std::u16string> kSeparators{u"",     u";",   u"|",   u"\r",    u"\n",    u"\r\n",
                                              u"\n\r", u";\r", u"\n;", u";;",    u"\r\r",  u"a\n",
                                              u"\ra",  u"a;a", u"||",  u"\r\n;", u"a\r\nb"};

TEST(SplitEquivalence, tricky_texts_give_the_pieces_of_the_plain_rule) {
    const std::vector<std::u16string> texts{
        u"",           u"\r",        u"\n",         u"\r\n",       u"\n\r",         u"\r\r\n",   u";\n",
        u"\r;",        u"a\r;b",     u"a;\nb",      u"a\r\n;b",    u";;;",          u"a;a;a",    u"aa;aa",
        u"\r\n\r\n",   u"a\r\r\nb",  u"\ra\r",      u"a\n\nb",     u"x|y;z\r\n|",   u"a;a\ra;",  u"\r\n;\r\n",
        u"a\r\nb\r\n", u"||||\r|\n", u";\r\n;\r\n", u"a\na\n;a\n", u"a\r\nba\r\nb", u"\n;\n;\r;"};
    for (const std::u16string& separator : kSeparators) {
        for (const std::u16string& text : texts) {
            EXPECT_EQ(php_explode(separator, text), ReferenceExplode(separator, text))
                << testing::PrintToString(separator) << " in " << testing::PrintToString(text);
        }
    }
}

// Every text of up to six units over a small alphabet, so that each neighbourhood of breaks and separators occurs.
TEST(SplitEquivalence, every_short_text_over_breaks_and_separators_gives_the_plain_pieces) {
    constexpr std::u16string_view kAlphabet = u"a;|\r\n";
    std::vector<std::u16string> texts{u""};
    for (std::size_t from = 0, length = 1; length <= 6; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i) {
            for (const char16_t unit : kAlphabet) {
                texts.push_back(texts[i] + unit);
            }
        }
        from = to;
    }
    int mismatches = 0;
    for (const std::u16string& separator : kSeparators) {
        for (const std::u16string& text : texts) {
            if (php_explode(separator, text) != ReferenceExplode(separator, text) && ++mismatches <= 5) {
                ADD_FAILURE() << testing::PrintToString(separator) << " in " << testing::PrintToString(text);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Replies whose fields hold line breaks, bars and extra separators read as the plain reading reads them.
TEST(SplitEquivalence, records_match_the_plain_reading) {
    std::vector<std::string> replies{"v1.7v;a;b;c;d;1;0;1;x;2;first|second",
                                     "v1.7v;a;b;c;d;1;0;1;x;2;first|second;more;fields|x",
                                     "v1.7v;a;b\r\nc;d;1;0;1;0;2;log",
                                     "v1.7v;a;b;c;d;1;1;1;1;1;a\r\nb|c",
                                     "v1.7v;a;b;c;d;1;1;1;1;1;|\r|\n|",
                                     "v1.7v;a;b;c;d;1;1;1;1;1\r",
                                     "v1.7v;a;b;c;d;1;1;1;1;1;\r;",
                                     "v1.7v;a;b;c",
                                     "v1.7v;a;b;c;",
                                     "v1.7v;a;b;c;\n",
                                     "v1.7v\r\n;;;;",
                                     "v1.7v;\x96;\xe9|\x80;;;1;1;1;1;1;\xff|\x81"};
    // Random replies over the units that matter, from a fixed seed so that a failure can be repeated.
    std::mt19937 random(20240501);
    constexpr std::string_view kUnits = "1;|\r\na";
    std::uniform_int_distribution<std::size_t> unit(0, kUnits.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int i = 0; i < 20000; ++i) {
        std::string reply = "v1.7v";
        for (int n = length(random); n > 0; --n) {
            reply += kUnits[unit(random)];
        }
        replies.push_back(reply);
    }
    int mismatches = 0;
    for (const std::string& reply : replies) {
        if (ReadSignalRecord(reply) != ReferenceRecord(reply) && ++mismatches <= 5) {
            ADD_FAILURE() << testing::PrintToString(reply);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
