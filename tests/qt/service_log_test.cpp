// Tests of the service client's log: a failed query becomes one warning of the "varnolite.service" category and one
// line of the log file, which say why and never show the password or the address's query string.
#include "qt/service_log.h"
#include "service/code_page.h"
#include "service/fetch_report.h"
#include "service/log_file.h"
#include "service/log_sink.h"
#include "service/service_query.h"
#include "service/text_codecs.h"

#include <QString>
#include <QStringList>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <random>
#include <string>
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

// Sets an environment variable while it lives (unset for no value), and puts back what it was.
class TEnvironmentVariable {
public:
    TEnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name)) {
            before_ = before;
        }
        Set(value);
    }
    ~TEnvironmentVariable() { Set(before_ ? before_->c_str() : nullptr); }
    TEnvironmentVariable(const TEnvironmentVariable&) = delete;
    TEnvironmentVariable& operator=(const TEnvironmentVariable&) = delete;

private:
    void Set(const char* value) const {
        if (value != nullptr) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> before_;
};

// Catches every Qt log message while it lives, with the service log installed and its file in a state folder of its
// own, removed afterwards.
class TServiceLogCapture {
public:
    TServiceLogCapture()
        : stateFolder_(std::filesystem::temp_directory_path() /
                       ("varnolite-service-log-" + std::to_string(std::random_device()()))),
          stateHome_("XDG_STATE_HOME", stateFolder_.c_str()), previous_(qInstallMessageHandler(&CaptureLine)) {
        CapturedLines().clear();
        InstallServiceLog();
    }
    ~TServiceLogCapture() {
        SetFetchReporter(nullptr);
        SetLogSink(nullptr);
        qInstallMessageHandler(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(stateFolder_, ignored);
    }
    TServiceLogCapture(const TServiceLogCapture&) = delete;
    TServiceLogCapture& operator=(const TServiceLogCapture&) = delete;

    const std::vector<TLogLine>& Lines() const { return CapturedLines(); }

    std::string FileText() const {
        std::ifstream in(stateFolder_ / "varnolite" / "varnolite.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    const std::filesystem::path stateFolder_;
    const TEnvironmentVariable stateHome_;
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

TEST(ServiceLog, failed_query_is_a_line_of_the_log_file_without_password_or_query) {
    const TServiceLogCapture capture;
    ReportFetch({TFetchEnd::Refused, 0, 0, "no answer from http://host/signal?v=17&p=Qwhfwz+4&rand=1 now",
                 std::chrono::milliseconds(7)});

    const QString text = QString::fromStdString(capture.FileText());
    EXPECT_TRUE(text.contains("varnolite.service: service query: the connection was refused")) << text.toStdString();
    EXPECT_TRUE(text.contains("http://host/signal now")) << text.toStdString();
    EXPECT_EQ(text.count('\n'), 1) << text.toStdString();
    ExpectNoSecret(text);
}

// A part without a window (the signal history) says its trouble through the log sink: a warning of its own category
// and a line of the same file.
TEST(ServiceLog, line_of_a_part_without_a_window_is_a_warning_of_its_category_and_a_line_of_the_file) {
    const TServiceLogCapture capture;
    WriteLogLine(kShellLogCategory, "the signal history could not be written: caf\xC3\xA9");

    ASSERT_EQ(capture.Lines().size(), 1u);
    const TLogLine& line = capture.Lines().front();
    EXPECT_EQ(line.Type, QtWarningMsg);
    EXPECT_EQ(line.Category, "varnolite.shell");
    EXPECT_EQ(line.Text, QString::fromUtf8("the signal history could not be written: caf\xC3\xA9"));
    const std::string text = capture.FileText();
    EXPECT_NE(text.find("varnolite.shell: the signal history could not be written: caf\xC3\xA9\n"), std::string::npos)
        << text;
}

using TStateCase = std::pair<std::pair<const char*, const char*>, const char*>;

// The state folder follows the base directory rules: $XDG_STATE_HOME when it is an absolute path, else
// ~/.local/state; without either there is no file.
TEST(ServiceLog, file_lies_in_the_users_state_folder) {
    const TStateCase cases[] = {{{"/state", "/home/u"}, "/state/varnolite/varnolite.log"},
                                {{nullptr, "/home/u"}, "/home/u/.local/state/varnolite/varnolite.log"},
                                {{"relative", "/home/u"}, "/home/u/.local/state/varnolite/varnolite.log"},
                                {{nullptr, nullptr}, ""}};
    for (const auto& [environment, expected] : cases) {
        const TEnvironmentVariable stateHome("XDG_STATE_HOME", environment.first);
        const TEnvironmentVariable home("HOME", environment.second);
        EXPECT_EQ(ServiceLogFilePath(), std::filesystem::path(expected))
            << (environment.first ? environment.first : "(unset)");
    }
}

} // namespace
