// One service query for a password as the user typed it.
#include "shell/password_query.h"

#include "service/code_page.h"

#include <string_view>

std::string QueryWithPassword(const TServiceQuery& query, const QString& password) {
    const std::u16string_view typed(reinterpret_cast<const char16_t*>(password.utf16()),
                                    static_cast<std::size_t>(password.size()));
    return query(UnicodeToAnsi(typed), true);
}
