// A fetch that never answers, standing in for the system's HTTP client until the service library has it.
#include "service/http_fetch.h"

std::string FetchBody(const std::string& /*url*/, bool /*KeepAlive*/) {
    return {};
}
