// A service query answered from a script, for tests of everything that asks the service.
#pragma once

#include "flow/password_query.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Answers service queries from a script, in turn; once the script is used up, every answer is empty (no answer).
class TScriptedQuery {
public:
    // Adds replies to the end of the script.
    void Then(std::initializer_list<std::string> replies);

    // The query to hand to the flow or a window; it refers to this object.
    TServiceQuery Query();

    // The passwords asked with, in order, as 8-bit text.
    std::vector<std::string> Passwords;
    // Whether every query asked for keep-alive.
    bool AlwaysKeepAlive = true;
    // Runs at each query before it answers (to look at the windows while the query blocks).
    std::function<void()> DuringQuery;

private:
    std::deque<std::string> replies_;
};
