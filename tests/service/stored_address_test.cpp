// Tests of the stored service address: its four pieces decode to the address the build was configured with.
#include "service/service_address.h"
#include "service/stored_address.h"
#include "service/text_codecs.h"

#include <gtest/gtest.h>

namespace {

std::u16string Widened(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

const std::u16string kConfiguredAddress = Widened(VARNOLITE_TEST_SERVICE_URL);

TEST(StoredAddress, pieces_decode_and_join_to_the_configured_address) {
    const TEncodedAddress stored = StoredEncodedAddress();
    EXPECT_EQ(Decode64(stored.Prefix) + Decode64(stored.Piece1) + Decode64(stored.Piece2) + Decode64(stored.Piece3),
              kConfiguredAddress);
    EXPECT_EQ(ServiceAddress(), kConfiguredAddress);
}

TEST(StoredAddress, is_split_into_scheme_authority_path_and_query) {
    const TEncodedAddress stored = StoredEncodedAddress();
    const std::u16string prefix = Decode64(stored.Prefix);
    EXPECT_TRUE(prefix.ends_with(u"://")) << "prefix holds the scheme";
    EXPECT_EQ(Decode64(stored.Piece1).find_first_of(u"/?"), std::u16string::npos) << "piece 1 holds host and port";
    EXPECT_TRUE(Decode64(stored.Piece2).empty() || Decode64(stored.Piece2).starts_with(u"/"));
    EXPECT_TRUE(Decode64(stored.Piece3).empty() || Decode64(stored.Piece3).starts_with(u"?"));
}

// The build writes the pieces with its own encoder; they must be exactly what Encode64 writes.
TEST(StoredAddress, build_encoder_agrees_with_Encode64) {
    const TEncodedAddress stored = StoredEncodedAddress();
    for (const std::u16string* piece : {&stored.Prefix, &stored.Piece1, &stored.Piece2, &stored.Piece3}) {
        EXPECT_EQ(Encode64(Decode64(*piece)), *piece);
    }
}

} // namespace
