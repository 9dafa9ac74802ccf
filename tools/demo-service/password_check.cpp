// Checks the scrambled password that a signal query carries in its "p" parameter.
#include "tools/demo-service/password_check.h"

#include "service/text_codecs.h"
#include "tools/demo-service/query_text.h"

TPasswordCheck::TPasswordCheck(std::string password) : password_(std::move(password)) {}

bool TPasswordCheck::Accepts(std::string_view rawQuery) const {
    const auto scrambled = RawQueryValue(rawQuery, "p");
    return scrambled && str_crypt_ansi(UrlDecodeBytes(*scrambled)) == password_;
}
