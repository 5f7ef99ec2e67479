// Requests to the maker's web server over WinHTTP, made on the calling
// (worker) thread. Only HTTPS addresses are requested, and plain HTTP only on
// a loopback host, where the tests' server listens. Every step has a time-out,
// so a server that never answers ends the call with a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wq {

enum class HttpFailure {
    None,
    NotAllowed,  // not https, nor http on a loopback host, or no host at all
    Connect,     // name not found, refused, reset, TLS failure
    Timeout,
    Status,      // the server answered with a status other than 2xx
    CutOff,      // fewer bytes arrived than the reply's length promised
    TooLarge,    // the body passed the request's limit
    Cancelled,
    Write,       // the body's sink refused it
};

struct HttpRequest {
    std::wstring method = L"GET";  // GET, POST or HEAD
    std::wstring url;
    std::string body;          // sent as it stands (POST)
    std::wstring contentType;  // of the body; none when empty
    std::wstring accept = L"text/html, */*";
    std::wstring userAgent = L"Wq-Lunquo";
    int timeoutMs = 15000;  // for each of resolving, connecting, sending, each receive
    uint64_t maxBody = UINT64_MAX;
};

struct HttpResult {
    HttpFailure failure = HttpFailure::None;
    int status = 0;                        // 0 when no reply came
    std::optional<uint64_t> contentLength;  // as the reply's header said
    uint64_t received = 0;                  // body bytes handed to the sink
    bool Ok() const { return failure == HttpFailure::None; }
};

// Where a reply's body goes, block by block, on the requesting thread.
class HttpBodySink {
  public:
    virtual ~HttpBodySink() = default;
    // Once, before the first block: the length the reply announced.
    virtual void Begin(std::optional<uint64_t> contentLength) { (void)contentLength; }
    // False stops the transfer with HttpFailure::Write.
    virtual bool Write(std::string_view block) = 0;
};

// Lets another thread stop a request under way: the call then ends soon
// with HttpFailure::Cancelled. Shared by the requester and the canceller.
class HttpCancel {
  public:
    HttpCancel();
    ~HttpCancel();
    HttpCancel(const HttpCancel&) = delete;
    HttpCancel& operator=(const HttpCancel&) = delete;

    void Cancel();
    bool Cancelled() const;

  private:
    friend class HttpSession;
    struct State;
    std::unique_ptr<State> state_;
};

// Sends one request and hands the body to `sink` (none for HEAD, or to drop it).
HttpResult SendHttpRequest(const HttpRequest& request, HttpBodySink* sink = nullptr,
                           HttpCancel* cancel = nullptr);

// The whole body as bytes, at most `maxBody` of them.
HttpResult FetchText(HttpRequest request, std::string& body, HttpCancel* cancel = nullptr);

}  // namespace wq
