/*
 * Carries out one HTTP request per call. WinHTTP's blocking functions run on a detached thread
 * while the calling thread waits on a shared Channel. The address is checked twice, as given and
 * as WinHTTP cracks it. The thread posts the reply's head, then each body block, one at a time,
 * and ends with End and its last error. HttpSession takes each message, checks the status, the
 * size limit and the cancel flag, and passes blocks to the sink. Finally it marks the channel
 * abandoned, so a thread still waiting in Post stops.
 */
#include "platform/http_client.h"

#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/shell/web_address.h"

namespace wq {

// Cancel and Cancelled run on different threads, so the flag is read and written under the mutex.
struct HttpCancel::State {
    mutable std::mutex mutex;
    bool cancelled = false;
};

HttpCancel::HttpCancel() : state_(std::make_unique<State>()) {}

HttpCancel::~HttpCancel() = default;

void HttpCancel::Cancel() {
    std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
}

bool HttpCancel::Cancelled() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

namespace {

// Size of each WinHttpReadData buffer and of Channel::block, so one Block message carries at most
// 64 KiB.
constexpr DWORD kBlockSize = 64 * 1024;
// Wine reports a reply that does not come in time with the socket's error.
constexpr DWORD kSocketTimeout = 10060;  // WSAETIMEDOUT
// Cancel does not wake the channel's condition variable, so Wait wakes this often to check the
// flag and its deadline; a cancel is seen within about 50 ms.
constexpr auto kCancelPoll = std::chrono::milliseconds(50);

// Owns one HINTERNET. In Converse the request, the connection and the session are declared in that
// order, so they close in reverse: request first, session last.
class InternetHandle {
  public:
    explicit InternetHandle(HINTERNET handle = nullptr) : handle_(handle) {}
    ~InternetHandle() {
        if (handle_) WinHttpCloseHandle(handle_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET get() const { return handle_; }

  private:
    HINTERNET handle_;
};

struct UrlParts {
    bool secure = false;
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring pathAndQuery;
};

// The parts of an address that passed the address rule. The cracked host is
// checked again, so that what WinHTTP connects to is what the rule allowed
// (no "user@host" behind a loopback-looking start).
std::optional<UrlParts> CrackAllowedUrl(const std::wstring& url) {
    URL_COMPONENTS components = {};
    components.dwStructSize = sizeof components;
    // A nonzero length with a null pointer makes WinHttpCrackUrl point into url and report each
    // part's length. The assigns below copy those parts out. The user name and password are asked
    // for only so that their presence can be detected.
    components.dwHostNameLength = static_cast<DWORD>(-1);
    components.dwUrlPathLength = static_cast<DWORD>(-1);
    components.dwExtraInfoLength = static_cast<DWORD>(-1);
    components.dwUserNameLength = static_cast<DWORD>(-1);
    components.dwPasswordLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &components))
        return std::nullopt;
    if (components.dwUserNameLength > 0 || components.dwPasswordLength > 0) return std::nullopt;
    UrlParts parts;
    parts.secure = components.nScheme == INTERNET_SCHEME_HTTPS;
    parts.host.assign(components.lpszHostName, components.dwHostNameLength);
    parts.port = components.nPort;
    parts.pathAndQuery.assign(components.lpszUrlPath, components.dwUrlPathLength);
    parts.pathAndQuery.append(components.lpszExtraInfo, components.dwExtraInfoLength);
    if (parts.pathAndQuery.empty()) parts.pathAndQuery = L"/";
    std::wstring host = parts.host;
    // A host with a colon not already in brackets is wrapped, for example ::1 becomes [::1], so
    // that the rebuilt address reads as an IPv6 literal.
    if (host.find(L':') != std::wstring::npos && !host.starts_with(L'[')) host = L"[" + host + L"]";
    std::wstring scheme = parts.secure ? L"https://" : L"http://";
    // The port is left out of the rebuilt address: the rule here judges scheme and host only.
    if (host.empty() || !IsAllowedServerAddress(scheme + host + L"/")) return std::nullopt;
    return parts;
}

std::optional<uint64_t> ContentLengthOf(HINTERNET request) {
    wchar_t text[32];
    // WinHttpQueryHeaders takes and returns the size in bytes, hence the division into characters
    // below.
    DWORD size = sizeof text;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX,
                             text, &size, WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    std::wstring_view digits(text, size / sizeof(wchar_t));
    // Nineteen digits at most keep value * 10 + digit within uint64_t. "1024" gives 1024, while a
    // sign or space gives no length at all.
    if (digits.empty() || digits.size() > 19) return std::nullopt;
    uint64_t value = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    return value;
}

int StatusOf(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof status;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    // The query's result is not checked; status stays 0 when it fails, and Receive counts 0 as
    // outside 2xx.
    return static_cast<int>(status);
}

// What the WinHTTP thread hands to the requester, one message at a time: the
// reply's head, then each block, then the end. Shared, because a requester
// that gives up (cancelled, or Wine's WinHTTP stuck past its time-outs)
// leaves the thread to finish on its own.
struct Channel {
    // A single slot. The WinHTTP thread fills it and waits; the requester empties it back to None
    // with Take.
    enum class Message { None, Head, Block, End };

    std::mutex mutex;
    std::condition_variable changed;
    Message message = Message::None;
    bool abandoned = false;
    int status = 0;
    std::optional<uint64_t> contentLength;
    // Reused for every block: the WinHTTP thread writes into it only after the requester has taken
    // the previous block.
    std::vector<char> block = std::vector<char>(kBlockSize);
    DWORD blockSize = 0;
    DWORD error = ERROR_SUCCESS;  // with End: why the conversation stopped

    // The WinHTTP side: posts a message and waits until it is taken; false
    // once the requester has gone.
    bool Post(Message posted) {
        std::unique_lock lock(mutex);
        message = posted;
        changed.notify_all();
        // Wakes when the requester has taken the message or has left. Without abandoned, a
        // requester that returned early would leave this thread waiting for good.
        changed.wait(lock, [&] { return message == Message::None || abandoned; });
        return !abandoned;
    }
};

// Everything the WinHTTP thread needs, copied: the request may be gone
// before the thread ends.
struct Conversation {
    UrlParts url;
    std::wstring method, userAgent, headers;
    std::string body;
    int timeoutMs = 0;
};

// True when the body ended with a zero-length read or the requester left. False on a WinHTTP
// failure, whose error Converse then reads.
bool Talk(const Conversation& talk, HINTERNET request, Channel& channel) {
    void* body = talk.body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(talk.body.data());
    DWORD bodySize = static_cast<DWORD>(talk.body.size());
    if (!WinHttpSendRequest(request, talk.headers.c_str(), static_cast<DWORD>(talk.headers.size()),
                            body, bodySize, bodySize, 0) ||
        !WinHttpReceiveResponse(request, nullptr))
        return false;
    channel.status = StatusOf(request);
    channel.contentLength = ContentLengthOf(request);
    // A requester that stopped after the head, for HEAD or a failing status, gets no body read.
    if (!channel.Post(Channel::Message::Head)) return true;
    do {
        if (!WinHttpReadData(request, channel.block.data(), kBlockSize, &channel.blockSize))
            return false;
    } while (channel.blockSize > 0 && channel.Post(Channel::Message::Block));
    return true;
}

// Each handle is made only if the one before it exists. A failure anywhere falls through to End,
// carrying GetLastError.
void Converse(const Conversation& talk, Channel& channel) {
    // Loopback is the tests' server: never through a proxy.
    DWORD access =
        talk.url.secure ? WINHTTP_ACCESS_TYPE_DEFAULT_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY;
    InternetHandle session(WinHttpOpen(talk.userAgent.c_str(), access, WINHTTP_NO_PROXY_NAME,
                                       WINHTTP_NO_PROXY_BYPASS, 0));
    int timeout = talk.timeoutMs;
    InternetHandle connection(
        session.get() && WinHttpSetTimeouts(session.get(), timeout, timeout, timeout, timeout)
            ? WinHttpConnect(session.get(), talk.url.host.c_str(), talk.url.port, 0)
            : nullptr);
    InternetHandle request(
        connection.get() ? WinHttpOpenRequest(connection.get(), talk.method.c_str(),
                                              talk.url.pathAndQuery.c_str(), nullptr,
                                              WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                              talk.url.secure ? WINHTTP_FLAG_SECURE : 0)
                         : nullptr);
    bool ok = false;
    if (request.get()) {
        // A redirect could lead anywhere, past the address rule.
        DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
        WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects,
                         sizeof noRedirects);
        DWORD wait = static_cast<DWORD>(timeout);
        WinHttpSetOption(request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &wait,
                         sizeof wait);
        ok = Talk(talk, request.get(), channel);
    }
    // Read straight after the failing call, before any later call can change the thread's last
    // error.
    DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    // End is set without waiting for the requester. The lock is released before the handles close,
    // since it is declared after them.
    std::lock_guard lock(channel.mutex);
    channel.error = error;
    channel.message = Channel::Message::End;
    channel.changed.notify_all();
}

}  // namespace

// One request, seen from the requesting thread: it waits for the WinHTTP
// thread's messages, watching the cancel flag and a time limit of its own.
class HttpSession {
  public:
    HttpSession(const HttpRequest& request, HttpBodySink* sink, HttpCancel* cancel)
        : request_(request), sink_(sink), cancel_(cancel) {}

    HttpResult Run(const UrlParts& url) {
        // A request cancelled beforehand starts no thread.
        if (IsCancelled()) return Fail(HttpFailure::Cancelled);
        Conversation talk{url,       request_.method, request_.userAgent,
                          Headers(), request_.body,   request_.timeoutMs};
        // Held by both this session and the thread, so the channel lives until whichever finishes
        // last.
        channel_ = std::make_shared<Channel>();
        std::thread([talk = std::move(talk), channel = channel_] {
            Converse(talk, *channel);
        }).detach();
        // From here on the requester never touches the sink again, whatever the thread still does.
        HttpResult result = Receive();
        std::lock_guard lock(channel_->mutex);
        // A thread blocked in Post sees this and stops. One still inside a WinHTTP call finishes
        // that call, then posts End to nobody.
        channel_->abandoned = true;
        channel_->changed.notify_all();
        return result;
    }

  private:
    // Resolving, connecting, sending and the reply's head each have a
    // time-out; past all of them and a margin the requester gives up itself.
    std::chrono::milliseconds HeadLimit() const {
        // With the default 15000 ms: 4 × 15000 + 1000 = 61000 ms for the head.
        return std::chrono::milliseconds(4LL * request_.timeoutMs + 1000);
    }
    std::chrono::milliseconds BlockLimit() const {
        // With the default 15000 ms, each block may take up to 16000 ms.
        return std::chrono::milliseconds(request_.timeoutMs + 1000LL);
    }

    HttpResult Receive() {
        Channel::Message message = Wait(HeadLimit());
        // None means Wait has already set Cancelled or Timeout in result_.
        if (message == Channel::Message::None) return result_;
        if (message == Channel::Message::End) return Fail(EndFailure());
        result_.status = channel_->status;
        result_.contentLength = channel_->contentLength;
        if (result_.status < 200 || result_.status > 299) return Fail(HttpFailure::Status);
        // No body is read; Run's abandoned flag lets the thread stop at its next Post.
        if (request_.method == L"HEAD") return result_;
        // An announced length past the limit fails before any byte reaches the sink.
        if (result_.contentLength && *result_.contentLength > request_.maxBody)
            return Fail(HttpFailure::TooLarge);
        if (sink_) sink_->Begin(result_.contentLength);
        return ReceiveBody();
    }

    HttpResult ReceiveBody() {
        for (;;) {
            // On the first pass this takes the Head; later it takes the block just written, so the
            // thread can read on.
            Take();
            Channel::Message message = Wait(BlockLimit());
            if (message == Channel::Message::None) return result_;
            if (message == Channel::Message::End) break;
            std::string_view block(channel_->block.data(), channel_->blockSize);
            // Written as a subtraction so the sum cannot overflow. With maxBody 100, received 90
            // and a block of 20, 10 < 20 gives TooLarge.
            if (request_.maxBody - result_.received < block.size())
                return Fail(HttpFailure::TooLarge);
            if (sink_ && !sink_->Write(block)) return Fail(HttpFailure::Write);
            result_.received += block.size();
        }
        bool cutOff = result_.contentLength && result_.received < *result_.contentLength;
        if (channel_->error == ERROR_SUCCESS) return cutOff ? Fail(HttpFailure::CutOff) : result_;
        HttpFailure failure = EndFailure();
        // A connection error after fewer bytes than announced is reported as CutOff; a time-out
        // stays Timeout.
        return Fail(failure == HttpFailure::Connect && cutOff ? HttpFailure::CutOff : failure);
    }

    // The next message, or None with the failure set when the call is
    // cancelled or the limit passes first.
    Channel::Message Wait(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        std::unique_lock lock(channel_->mutex);
        while (channel_->message == Channel::Message::None) {
            // Cancel is checked before the deadline, so a cancelled call reports Cancelled even
            // when its time has also run out.
            if (IsCancelled()) {
                result_.failure = HttpFailure::Cancelled;
                return Channel::Message::None;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                result_.failure = HttpFailure::Timeout;
                return Channel::Message::None;
            }
            channel_->changed.wait_for(lock, kCancelPoll);
        }
        return channel_->message;
    }

    // Lets the WinHTTP thread go on to the next block.
    void Take() {
        std::lock_guard lock(channel_->mutex);
        channel_->message = Channel::Message::None;
        channel_->changed.notify_all();
    }

    HttpFailure EndFailure() const {
        DWORD error = channel_->error;
        // WinHTTP's own time-out and the socket time-out both mean Timeout; every other error
        // counts as Connect.
        return error == ERROR_WINHTTP_TIMEOUT || error == kSocketTimeout ? HttpFailure::Timeout
                                                                         : HttpFailure::Connect;
    }

    bool IsCancelled() const { return cancel_ && cancel_->Cancelled(); }

    HttpResult Fail(HttpFailure failure) {
        result_.failure = failure;
        return result_;
    }

    std::wstring Headers() const {
        // Each header line ends in CRLF, as WinHttpSendRequest takes them.
        std::wstring headers = L"Accept: " + request_.accept + L"\r\n";
        if (!request_.contentType.empty())
            headers += L"Content-Type: " + request_.contentType + L"\r\n";
        return headers;
    }

    // Valid only during SendHttpRequest's call; the thread gets its own copies through
    // Conversation.
    const HttpRequest& request_;
    HttpBodySink* sink_;
    HttpCancel* cancel_;
    std::shared_ptr<Channel> channel_;
    HttpResult result_;
};

HttpResult SendHttpRequest(const HttpRequest& request, HttpBodySink* sink, HttpCancel* cancel) {
    HttpResult result;
    std::optional<UrlParts> url;
    // The rule is applied to the raw address first, and CrackAllowedUrl applies it again to the
    // host WinHTTP found.
    if (IsAllowedServerAddress(request.url)) url = CrackAllowedUrl(request.url);
    if (!url) {
        result.failure = HttpFailure::NotAllowed;
        return result;
    }
    return HttpSession(request, sink, cancel).Run(*url);
}

namespace {

class StringSink : public HttpBodySink {
  public:
    explicit StringSink(std::string& text) : text_(text) {}
    bool Write(std::string_view block) override {
        // Never refuses a block; only maxBody bounds how much is appended.
        text_.append(block);
        return true;
    }

  private:
    std::string& text_;
};

}  // namespace

HttpResult FetchText(HttpRequest request, std::string& body, HttpCancel* cancel) {
    // Cleared first, so after a failure body holds only the bytes that arrived before it.
    body.clear();
    StringSink sink(body);
    return SendHttpRequest(request, &sink, cancel);
}

}  // namespace wq
