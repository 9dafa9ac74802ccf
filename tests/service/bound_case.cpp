// The rows of the bound tests: the services they describe and the fixture that records the reports.
#include "tests/service/bound_case.h"

#include "service/text_codecs.h"

#include <utility>

// Builds the rows' service answers from scrambled letter runs and timing scripts, and gathers the
// fetch reports while a test runs. The fixture's reporter holds a pointer to the fixture, so it is
// set before each test and must be cleared before the fixture goes.
void PrintTo(const TBoundCase& row, std::ostream* os) {
    *os << row.Name;
}

std::string Scrambled(char letter, std::size_t count) {
    return str_crypt_ansi(std::string(count, letter));
}

std::string ContentLength(std::size_t length) {
    return "Content-Length: " + std::to_string(length) + "\r\n";
}

TScriptedAnswer Held(std::string head, std::string body) {
    return {std::move(head), std::move(body), std::chrono::milliseconds(0), 1, TAnswerEnd::Hold};
}

TScriptedAnswer Endless(std::string head, std::string repeat, std::chrono::milliseconds pause) {
    // The count of 0 sets no limit on the repeats, where Held passes 1 to send its body once.
    return {std::move(head), std::move(repeat), pause, 0, TAnswerEnd::Hold};
}

void FetchBoundTest::SetUp() {
    SetFetchReporter([this](const TFetchReport& report) { reports_.push_back(report); });
}

void FetchBoundTest::TearDown() {
    SetFetchReporter(nullptr);
}
