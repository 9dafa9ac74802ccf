// Builds signal queries exactly as the client sends them: scramble the code-page bytes, read them back through the
// code page, URL-encode the code units.
#include "tests/demo-service/client_query.h"

#include "service/code_page.h"
#include "service/text_codecs.h"

std::string ClientPasswordParameter(std::string_view password) {
    return UnicodeToAnsi(php_urlencode(AnsiToUnicode(str_crypt_ansi(std::string(password)))));
}

std::string ClientQueryTarget(std::string_view path, std::string_view addressQuery, std::string_view password) {
    return std::string(path) + "?" + std::string(addressQuery) + "&p=" + ClientPasswordParameter(password) +
           "&rand=" + std::to_string(DateTimeToUnix(NowLocalDateTime()));
}
