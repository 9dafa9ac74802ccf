// Tests of the service client's log: a failed query becomes one warning of the "varnolite.service" category that
// says why and never shows the password or the address's query string.
#include "service/code_page.h"
#include "service/fetch_report.h"
#include "service/service_query.h"
#include "service/text_codecs.h"
#include "qt/service_log.h"

#include <QString>
#include <QStringList>
#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

struct TLogLine {
    QtMsgType Type;
    QString Category;
    QString Text;
};

std::vector<TLogLine>& CapturedLines() {
    static std::vector<TLogLine> lines;
    return lines;
}

void CaptureLine(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    CapturedLines().push_back({type, QString::fromUtf8(context.category), text});
}

// Catches every Qt log message while it lives, with the service log installed.
class TServiceLogCapture {
public:
    TServiceLogCapture() : previous_(qInstallMessageHandler(&CaptureLine)) {
        CapturedLines().clear();
        InstallServiceLog();
    }
    ~TServiceLogCapture() {
        SetFetchReporter(nullptr);
        qInstallMessageHandler(previous_);
    }
    TServiceLogCapture(const TServiceLogCapture&) = delete;
    TServiceLogCapture& operator=(const TServiceLogCapture&) = delete;

    const std::vector<TLogLine>& Lines() const { return CapturedLines(); }

private:
    QtMessageHandler previous_;
};

// A port of 127.0.0.1 that nothing listens on: bound, never listening, then closed.
std::u16string RefusingAuthority() {
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 1;
    if (bind(socketFd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(socketFd);
    return u"127.0.0.1:" + AnsiToUnicode(std::to_string(port));
}

void ExpectNoSecret(const QString& text) {
    for (const QString& secret :
         QStringList{"Secret", QString::fromStdString(str_crypt_ansi("Secret")), "p=", "rand=", "v=17", "?"}) {
        EXPECT_FALSE(text.contains(secret)) << text.toStdString();
    }
}

TEST(ServiceLog, refused_query_is_one_warning_of_the_service_category_without_password_or_query) {
    const TServiceLogCapture capture;
    setenv("no_proxy", "127.0.0.1", 1);
    const TEncodedAddress address{Encode64(u"http://"), Encode64(RefusingAuthority()), Encode64(u"/signal"),
                                  Encode64(u"?v=17")};

    EXPECT_EQ(tl_x(address, "Secret 1", true), "");

    ASSERT_EQ(capture.Lines().size(), 1u);
    const TLogLine& line = capture.Lines().front();
    EXPECT_EQ(line.Type, QtWarningMsg);
    EXPECT_EQ(line.Category, "varnolite.service");
    EXPECT_TRUE(line.Text.contains("refused")) << line.Text.toStdString();
    ExpectNoSecret(line.Text);
}

TEST(ServiceLog, client_words_that_quote_the_address_lose_its_query) {
    const TServiceLogCapture capture;
    ReportFetch({TFetchEnd::Failed, 0, 0, "Malformed http://host/signal?v=17&p=Qwhfwz+4&rand=1 given",
                 std::chrono::milliseconds(3)});

    ASSERT_EQ(capture.Lines().size(), 1u);
    const QString text = capture.Lines().front().Text;
    EXPECT_TRUE(text.contains("http://host/signal given")) << text.toStdString();
    ExpectNoSecret(text);
}

} // namespace
