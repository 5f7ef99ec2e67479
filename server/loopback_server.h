// The maker's web server as the tests need it: a small HTTP/1.1 server on a
// loopback port of its own, on a thread of the test process, answering each
// route with the reply a test sets, or misbehaving as a test asks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wq::test {

struct ServerReply {
    enum class Behaviour {
        Answer,        // status, headers and body as given
        NeverAnswer,   // reads the request and says nothing until stopped
        CutOff,        // announces the whole body, sends `cutAfter` bytes, closes
        NoLength,      // sends the body without a Content-Length, then closes
    };
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    Behaviour behaviour = Behaviour::Answer;
    size_t cutAfter = 0;
    int blockDelayMs = 0;  // pause between 4 KB blocks of the body, to watch progress
};

struct ServerRequest {
    std::string method, path, body;
    std::vector<std::pair<std::string, std::string>> headers;
};

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();  // stops and waits for every connection
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Listens on 127.0.0.1 on a free port; false when it cannot.
    bool Start();
    void Stop();
    uint16_t Port() const;
    // "http://127.0.0.1:<port>", the value for the WebServer setting.
    std::wstring BaseUrl() const;

    // The reply for `path` (the request's path without its query), for any
    // method; HEAD gets the headers of the GET reply. Unknown paths get 404.
    void SetRoute(const std::string& path, ServerReply reply);
    // Every request so far, in arrival order.
    std::vector<ServerRequest> Requests() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace wq::test
