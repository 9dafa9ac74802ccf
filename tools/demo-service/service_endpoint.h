// Where the demo service listens: the port and path of the stored service address.
#pragma once

#include <string>
#include <string_view>

// The parts of a service address that a server needs.
struct TServiceEndpoint {
    int Port = 80;
    std::string Path = "/"; // the path the signal queries go to
    std::string Query;      // the query text the address itself carries, before the client's own parameters

    // Reads an address of the form scheme://host[:port][/path][?query]; parts that are absent keep their defaults.
    static TServiceEndpoint FromAddress(std::u16string_view address);

    // The endpoint of the service address stored in the program, decoded now.
    static TServiceEndpoint Stored();
};
