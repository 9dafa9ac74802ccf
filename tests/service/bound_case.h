// The rows of the bound tests: one way a misbehaving local service answers a query, and how the query must end.
// fetch_bound_test.cpp runs them against the fetch of every platform.
#pragma once

#include "service/fetch_report.h"
#include "tests/service/scripted_server.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

// Nothing listens at the address.
struct TRefusing {};

// Something listens but never takes the connection.
struct TNeverAccepting {};

using TService = std::variant<TScriptedAnswer, TRefusing, TNeverAccepting>;

// One way a service can answer, and how the query must end. Replies are runs of one letter, so that a reply cut
// off anywhere is still known.
struct TBoundCase {
    std::string Name;
    std::function<TService()> Service;
    std::optional<TFetchEnd> End; // none: nothing is reported
    long HttpStatus;
    char ReplyLetter;
    std::size_t ReplyMin; // length bounds of the reply
    std::size_t ReplyMax;
    std::chrono::milliseconds EndsNoEarlierThan;
    std::chrono::milliseconds EndsBy;
};

void PrintTo(const TBoundCase& row, std::ostream* os);

// The service as the wire sees it: scrambled letters.
std::string Scrambled(char letter, std::size_t count);

// "Content-Length: <length>" as a header line.
std::string ContentLength(std::size_t length);

// Head and body at once, then the connection held open without a word.
TScriptedAnswer Held(std::string head, std::string body);

// Head at once, then `repeat` after every `pause` until the query gives up.
TScriptedAnswer Endless(std::string head, std::string repeat, std::chrono::milliseconds pause);

// Queries the service a row describes and checks how the query ended (fetch_bound_test.cpp).
class FetchBoundTest : public testing::TestWithParam<TBoundCase> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<TFetchReport> reports_;
};
