// The service query: builds the request for one password, fetches it and descrambles the answer.
#include "service/service_query.h"

#include "service/code_page.h"
#include "service/fetch_report.h"
#include "service/http_fetch.h"
#include "service/text_codecs.h"

#include <exception>

namespace {

// The address as bytes for the HTTP client. Decode64 yields one character per byte and the client's parameters
// are ASCII once URL-encoded; any other code unit goes through the code page like every other conversion.
std::string AddressBytes(const std::u16string& address) {
    std::string bytes;
    bytes.reserve(address.size());
    for (const char16_t unit : address) {
        unsigned char byte = static_cast<unsigned char>(unit);
        if (unit > 0xFF && !TryUnicodeToAnsiByte(unit, byte)) {
            byte = '?';
        }
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

std::u16string DecimalText(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Reports the error being handled, which a query raised before or after its fetch (the fetch reports its own ends).
// Called only from a handler; a report that cannot be made is dropped.
void ReportRaised() noexcept {
    try {
        TFetchReport report;
        report.End = TFetchEnd::Failed;
        try {
            throw;
        } catch (const std::exception& error) {
            report.Detail = error.what();
        } catch (...) {
            report.Detail = "unknown error";
        }
        ReportFetch(report);
    } catch (...) {
    }
}

std::string UpToFirstZero(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

// The client's own parameters: the scrambled, URL-encoded password and the local time in whole seconds.
std::u16string QueryParameters(const std::string& Password) {
    const std::u16string encodedPassword = php_urlencode(AnsiToUnicode(str_crypt_ansi(UpToFirstZero(Password))));
    return u"&p=" + encodedPassword + u"&rand=" + DecimalText(DateTimeToUnix(NowLocalDateTime()));
}

} // namespace

std::string DownloadFileAnsiString(std::u16string encodedPrefix, std::u16string url, bool KeepAlive) {
    try {
        const std::u16string address = Decode64(std::move(encodedPrefix)) + url;
        return str_crypt_ansi(FetchBody(AddressBytes(address), KeepAlive));
    } catch (...) {
        // Every failure of the fetch becomes the empty reply; the caller sees no answer, the log says why.
        ReportRaised();
        return {};
    }
}

std::string DownloadFileAnsiString(std::u16string url, bool KeepAlive) {
    try {
        return DownloadFileAnsiString(StoredEncodedAddress().Prefix, std::move(url), KeepAlive);
    } catch (...) {
        ReportRaised();
        return {};
    }
}

std::string tl_x(const TEncodedAddress& address, std::string Password, bool KeepAlive) {
    try {
        const std::u16string SourceFile =
            Decode64(address.Piece1) + Decode64(address.Piece2) + Decode64(address.Piece3) + QueryParameters(Password);
        return UpToFirstZero(DownloadFileAnsiString(address.Prefix, SourceFile, KeepAlive));
    } catch (...) {
        ReportRaised();
        return {};
    }
}

std::string tl_x(std::string Password, bool KeepAlive) {
    try {
        return tl_x(StoredEncodedAddress(), std::move(Password), KeepAlive);
    } catch (...) {
        ReportRaised();
        return {};
    }
}
