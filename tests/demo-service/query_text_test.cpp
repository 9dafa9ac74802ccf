// Reading raw query texts: finding a parameter, decoding it to bytes, masking it for the log.
#include "tools/demo-service/query_text.h"

#include <gtest/gtest.h>

namespace {

TEST(QueryText, raw_value_is_the_first_parameter_of_that_exact_name) {
    EXPECT_EQ(RawQueryValue("v=17&p=ab%80&rand=5", "p"), "ab%80");
    // "pp" must not match "p", and of two equal names the first wins.
    EXPECT_EQ(RawQueryValue("pp=1&p=2&p=3", "p"), "2");
    EXPECT_EQ(RawQueryValue("v=17&p=&rand=5", "p"), "");
    // Without an equals sign the parameter counts as absent, unlike the empty value above.
    EXPECT_EQ(RawQueryValue("v=17&p&rand=5", "p"), std::nullopt);
    EXPECT_EQ(RawQueryValue("", "p"), std::nullopt);
}

TEST(QueryText, url_decoding_gives_bytes_and_keeps_broken_escapes) {
    // Hex digits may be in either case. "%4" and "100%" end before two digits and "%zz1" has none,
    // so all three stay as they are.
    const struct {
        std::string_view Encoded;
        std::string Bytes;
    } cases[] = {
        {"abc", "abc"},
        {"a+b", "a b"},
        {"%2B%25%20", "+% "},
        {"%80%e9%FF", "\x80\xE9\xFF"},
        {"%00x", std::string("\0x", 2)},
        {"%4", "%4"},
        {"%zz1", "%zz1"},
        {"100%", "100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlDecodeBytes(c.Encoded), c.Bytes) << c.Encoded;
    }
}

TEST(QueryText, masking_replaces_every_value_of_the_name_only) {
    EXPECT_EQ(MaskQueryValue("v=17&p=secret&rand=5", "p", "*"), "v=17&p=*&rand=5");
    // Masking reaches repeated parameters as well, although RawQueryValue reads only the first: a
    // later value would otherwise show in the log.
    EXPECT_EQ(MaskQueryValue("p=a&pp=b&p=c", "p", "*"), "p=*&pp=b&p=*");
    EXPECT_EQ(MaskQueryValue("v=17", "p", "*"), "v=17");
}

} // namespace
