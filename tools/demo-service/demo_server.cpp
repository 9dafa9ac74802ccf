// The demo signal service: routes requests, paces the answer and scrambles it on the way out.
#include "tools/demo-service/demo_server.h"

#include "service/text_codecs.h"
#include "tools/demo-service/listening_port.h"

namespace {

const std::string kContentType = "application/octet-stream";

std::time_t Now() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

} // namespace

TDemoServer::TDemoServer(const TDemoOptions& options, TServiceEndpoint endpoint, std::ostream& log)
    : endpoint_(std::move(endpoint)), responder_(options), log_(log), delay_(options.DelayMs), stall_(options.StallMs) {
    // The client opens a new connection for every query, so idle connections need not be kept for long; a short
    // time also lets Stop finish quickly.
    server_.set_keep_alive_timeout(1);
    server_.set_socket_options(TakePortAlone);
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.path == endpoint_.Path) {
            AnswerSignalQuery(request, response);
        } else {
            response.status = 404;
        }
    });
    // Everything the signal path does not answer (other paths, other methods) still gets its log line.
    server_.set_error_handler(
        httplib::Server::Handler([this](const httplib::Request& request, httplib::Response& response) {
            log_.Write(Now(), request.method, request.target, std::to_string(response.status) + " not served");
            response.set_content("not found", "text/plain");
        }));
}

bool TDemoServer::Bind(std::string& error) {
    const std::string host = "127.0.0.1";
    const bool bound = endpoint_.Port == 0 ? (endpoint_.Port = server_.bind_to_any_port(host)) > 0
                                           : server_.bind_to_port(host, endpoint_.Port);
    if (!bound) {
        error = "cannot listen on " + host + ":" + std::to_string(endpoint_.Port) + ": " + BindFailureReason();
    }
    return bound;
}

void TDemoServer::Run() {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        running_ = true;
    }
    server_.listen_after_bind();
    const std::lock_guard lock(mutex_);
    running_ = false;
    changed_.notify_all();
}

void TDemoServer::Stop() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
    // The server may not have started listening yet when Run has just begun, and then ignores stop(): repeat it
    // until Run has returned.
    while (running_) {
        server_.stop();
        changed_.wait_for(lock, std::chrono::milliseconds(10));
    }
}

void TDemoServer::AnswerSignalQuery(const httplib::Request& request, httplib::Response& response) {
    const auto queryStart = request.target.find('?');
    const std::string_view rawQuery =
        queryStart == std::string::npos ? std::string_view{} : std::string_view(request.target).substr(queryStart + 1);
    TDemoAnswer answer = responder_.Respond(rawQuery, Now());
    log_.Write(Now(), request.method, request.target, answer.Outcome);
    if (!WaitUnlessStopped(delay_)) {
        return;
    }
    // The client descrambles every body it reads, error replies included.
    std::string body = str_crypt_ansi(std::move(answer.Text));
    if (stall_.count() > 0) {
        SendStalled(std::move(body), response);
    } else {
        response.set_content(body, kContentType);
    }
}

// Sends the headers and the first half of the body at once and the rest after the stall.
void TDemoServer::SendStalled(std::string body, httplib::Response& response) {
    const std::size_t size = body.size();
    response.set_content_provider(
        size, kContentType, [this, body = std::move(body)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            const std::size_t firstPart = body.size() / 2;
            if (offset == 0 && firstPart > 0) {
                return sink.write(body.data(), firstPart);
            }
            return WaitUnlessStopped(stall_) && sink.write(body.data() + offset, body.size() - offset);
        });
}

// Waits, unless the server is stopping; false when it is.
bool TDemoServer::WaitUnlessStopped(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, duration, [this] { return stopping_; });
}
