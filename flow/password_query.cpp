// One service query for a password as the user typed it.
#include "flow/password_query.h"

#include "service/code_page.h"

std::string QueryWithPassword(const TServiceQuery& query, const std::u16string& password) {
    return query(UnicodeToAnsi(password), true);
}
