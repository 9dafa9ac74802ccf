// The service address as the program stores it: four texts in Codes64 form, decoded anew at every query.
#pragma once

#include <string>

// The four Codes64 texts that, decoded and joined in this order, give the service address.
struct TEncodedAddress {
    std::u16string Prefix; // put in front of every URL by DownloadFileAnsiString, e.g. the scheme
    std::u16string Piece1; // the first piece after it, e.g. host and port
    std::u16string Piece2; // e.g. the path
    std::u16string Piece3; // e.g. the query text that the client's parameters extend
};

// The address the build was configured with (generated from the build's service address setting).
TEncodedAddress StoredEncodedAddress();
