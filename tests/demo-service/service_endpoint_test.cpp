// Reading the port, path and query of a service address.
#include "tools/demo-service/service_endpoint.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceEndpoint, address_parts_are_read_and_absent_ones_keep_defaults) {
    // Port 80, the path "/" and an empty query are the defaults. 99999 is above the highest port,
    // 65535, so the port falls back to 80 while the path is still read. A query may follow the
    // port directly, with no path between them.
    const struct {
        std::u16string_view Address;
        int Port;
        std::string Path;
        std::string Query;
    } cases[] = {
        {u"http://127.0.0.1:48017/signal?v=17", 48017, "/signal", "v=17"},
        {u"http://example.org/a/b.php?x=1&y=2", 80, "/a/b.php", "x=1&y=2"},
        {u"http://example.org:8080", 8080, "/", ""},
        {u"http://example.org:8080?v=1", 8080, "/", "v=1"},
        {u"http://example.org:99999/s", 80, "/s", ""},
    };
    for (const auto& c : cases) {
        const TServiceEndpoint endpoint = TServiceEndpoint::FromAddress(c.Address);
        EXPECT_EQ(endpoint.Port, c.Port);
        EXPECT_EQ(endpoint.Path, c.Path);
        EXPECT_EQ(endpoint.Query, c.Query);
    }
}

} // namespace
