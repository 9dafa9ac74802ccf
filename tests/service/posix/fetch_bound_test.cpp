// The bound rows that only the fetch built elsewhere than on Windows runs (see the comment of each); the test itself
// is in tests/service/fetch_bound_test.cpp, the rows of every platform beside it.
#include "service/fetch_limits.h"
#include "tests/service/bound_case.h"

namespace {

using namespace std::chrono_literals;

// Under Wine the WinINet fetch misses the bounds these rows hold, and it cannot cut a synchronous WinINet call short:
// a connection that neither stands nor is refused waits on past the connect time-out, header lines that trickle in
// keep HttpSendRequest from returning, and a 102 answer is taken for the final one with the interim answers after it
// for its body. A full queue that drops opening packets is also Linux's way; Windows refuses such a connection.
INSTANTIATE_TEST_SUITE_P(
    PosixCases, FetchBoundTest,
    testing::Values(TBoundCase{"never accepts", [] { return TService{TNeverAccepting{}}; }, TFetchEnd::ConnectTimeout,
                               0, 'x', 0, 0, kConnectTimeout, kConnectTimeout},
                    TBoundCase{"header lines drip every 2 s",
                               [] { return TService{Endless("HTTP/1.1 200 OK\r\n", "X-Wait: 1\r\n", 2000ms)}; },
                               TFetchEnd::DeadlinePassed, 200, 'x', 0, 0, kFetchDeadline, kFetchDeadline},
                    TBoundCase{"endless 102 Processing",
                               [] { return TService{Endless("", "HTTP/1.1 102 Processing\r\n\r\n", 1000ms)}; },
                               TFetchEnd::DeadlinePassed, 102, 'x', 0, 0, kFetchDeadline, kFetchDeadline}));

} // namespace
