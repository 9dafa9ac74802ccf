// A service query answered from a script.
#include "tests/util/scripted_query.h"

void TScriptedQuery::Then(std::initializer_list<std::string> replies) {
    replies_.insert(replies_.end(), replies);
}

TServiceQuery TScriptedQuery::Query() {
    return [this](std::string Password, bool KeepAlive) {
        Passwords.push_back(std::move(Password));
        // Once one query comes without keep-alive, this stays false for good.
        AlwaysKeepAlive = AlwaysKeepAlive && KeepAlive;
        if (DuringQuery) {
            // Runs before a reply is taken, so the hook can still queue the answer to this very
            // query.
            DuringQuery();
        }
        if (replies_.empty()) {
            return std::string();
        }
        std::string reply = replies_.front();
        replies_.pop_front();
        return reply;
    };
}
