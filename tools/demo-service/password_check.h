// Checks the scrambled password that a signal query carries in its "p" parameter.
#pragma once

#include <string>
#include <string_view>

// Accepts the queries that carry one password. The client scrambles the password's code-page bytes and sends
// each byte %-escaped (or as itself for letters and digits), so decoding to bytes and descrambling gives the
// password back without any Unicode step.
class TPasswordCheck {
public:
    // `password` is 8-bit text in the system code page.
    explicit TPasswordCheck(std::string password);

    // Whether the raw query text carries the password; a query without "p" never does.
    bool Accepts(std::string_view rawQuery) const;

private:
    std::string password_;
};
