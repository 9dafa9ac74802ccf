// Where the demo service listens: the port and path of the stored service address, decoded at run time so the
// plain address never sits in the program.
#include "tools/demo-service/service_endpoint.h"

#include "service/code_page.h"
#include "service/service_address.h"

#include <charconv>

// Splits a service address from left to right by narrowing one view: the scheme comes off, the
// authority ends at the first slash or question mark, and what remains is divided into path and
// query. The views point into the local `text`, so the endpoint takes its own string copies.
TServiceEndpoint TServiceEndpoint::FromAddress(std::u16string_view address) {
    const std::string text = UnicodeToAnsi(address);
    std::string_view rest = text;
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
    }
    const auto pathStart = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, pathStart);
    rest = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);

    TServiceEndpoint endpoint;
    if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        const std::string_view digits = authority.substr(colon + 1);
        int port = 0;
        const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // The whole text after the colon must be a number from 1 to 65535: "8080x", an empty port
        // or 70000 leaves port 80.
        if (status == std::errc{} && end == digits.data() + digits.size() && port > 0 && port <= 65535) {
            endpoint.Port = port;
        }
    }
    const auto queryStart = rest.find('?');
    // For "host?a=1" the rest is "?a=1", so `queryStart` is 0 and the path stays "/".
    if (queryStart != 0 && !rest.empty()) {
        endpoint.Path = std::string(rest.substr(0, queryStart));
    }
    if (queryStart != std::string_view::npos) {
        endpoint.Query = std::string(rest.substr(queryStart + 1));
    }
    return endpoint;
}

TServiceEndpoint TServiceEndpoint::Stored() {
    return FromAddress(ServiceAddress());
}
