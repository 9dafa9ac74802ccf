// Checks the scrambled password that a signal query carries in its "p" parameter.
#include "password_check.h"

#include "query_text.h"
#include "service/text_codecs.h"

PasswordCheck::PasswordCheck(std::string password) : password_(std::move(password)) {}

bool PasswordCheck::Accepts(std::string_view rawQuery) const {
    const auto scrambled = RawQueryValue(rawQuery, "p");
    return scrambled && str_crypt_ansi(UrlDecodeBytes(*scrambled)) == password_;
}
