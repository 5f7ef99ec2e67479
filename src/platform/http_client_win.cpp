#include "platform/http_client.h"

#include <windows.h>
#include <winhttp.h>

#include <mutex>
#include <vector>

#include "core/shell/web_address.h"

namespace wq {

// The request handle is closed by whichever thread gets there first: the
// requester when it is done, or Cancel() while the requester is blocked inside
// a WinHTTP call (which holds its own reference). Between calls the requester
// looks at the flag instead, so it never uses a handle that Cancel() closed.
struct HttpCancel::State {
    std::mutex mutex;
    bool cancelled = false;
    bool inCall = false;
    HINTERNET request = nullptr;
};

HttpCancel::HttpCancel() : state_(std::make_unique<State>()) {}

HttpCancel::~HttpCancel() = default;

void HttpCancel::Cancel() {
    std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    if (state_->inCall && state_->request) {
        WinHttpCloseHandle(state_->request);
        state_->request = nullptr;
    }
}

bool HttpCancel::Cancelled() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

namespace {

constexpr DWORD kBlockSize = 64 * 1024;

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
    if (host.find(L':') != std::wstring::npos && !host.starts_with(L'[')) host = L"[" + host + L"]";
    std::wstring scheme = parts.secure ? L"https://" : L"http://";
    if (host.empty() || !IsAllowedServerAddress(scheme + host + L"/")) return std::nullopt;
    return parts;
}

std::optional<uint64_t> ContentLengthOf(HINTERNET request) {
    wchar_t text[32];
    DWORD size = sizeof text;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX,
                             text, &size, WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    std::wstring_view digits(text, size / sizeof(wchar_t));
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
    return static_cast<int>(status);
}

}  // namespace

// One request, from opening the session to the last block of the body.
class HttpSession {
  public:
    HttpSession(const HttpRequest& request, HttpBodySink* sink, HttpCancel& cancel)
        : request_(request), sink_(sink), state_(*cancel.state_) {}

    HttpResult Run(const UrlParts& url) {
        if (IsCancelled()) return Fail(HttpFailure::Cancelled);
        // Loopback is the tests' server: never through a proxy.
        DWORD access = url.secure ? WINHTTP_ACCESS_TYPE_DEFAULT_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY;
        InternetHandle session(WinHttpOpen(request_.userAgent.c_str(), access,
                                           WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
        if (!session.get()) return Fail(HttpFailure::Connect);
        int timeout = request_.timeoutMs;
        WinHttpSetTimeouts(session.get(), timeout, timeout, timeout, timeout);
        InternetHandle connection(WinHttpConnect(session.get(), url.host.c_str(), url.port, 0));
        if (!connection.get()) return Fail(HttpFailure::Connect);
        HINTERNET request = WinHttpOpenRequest(
            connection.get(), request_.method.c_str(), url.pathAndQuery.c_str(), nullptr,
            WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, url.secure ? WINHTTP_FLAG_SECURE : 0);
        if (!request) return Fail(HttpFailure::Connect);
        // A redirect could lead anywhere, past the address rule.
        DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
        WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects);
        if (!Register(request)) return Fail(HttpFailure::Cancelled);
        HttpResult result = Exchange();
        Unregister();
        return result;
    }

  private:
    HttpResult Fail(HttpFailure failure) {
        result_.failure = failure;
        return result_;
    }

    bool IsCancelled() {
        std::lock_guard lock(state_.mutex);
        return state_.cancelled;
    }

    // Hands the request handle to the cancel state; false (and closed) when
    // a Cancel() came first.
    bool Register(HINTERNET request) {
        std::lock_guard lock(state_.mutex);
        if (state_.cancelled) {
            WinHttpCloseHandle(request);
            return false;
        }
        state_.request = request;
        return true;
    }

    void Unregister() {
        std::lock_guard lock(state_.mutex);
        if (state_.request) WinHttpCloseHandle(state_.request);
        state_.request = nullptr;
    }

    // Runs one blocking WinHTTP call on the request handle, unless cancelled.
    // False when it failed or a Cancel() came; `error_` says why.
    template <typename Call>
    bool Step(Call call) {
        HINTERNET request;
        {
            std::lock_guard lock(state_.mutex);
            if (state_.cancelled) return false;
            state_.inCall = true;
            request = state_.request;
        }
        bool ok = call(request);
        error_ = ok ? ERROR_SUCCESS : GetLastError();
        std::lock_guard lock(state_.mutex);
        state_.inCall = false;
        return ok && !state_.cancelled;
    }

    HttpFailure StepFailure() {
        if (IsCancelled()) return HttpFailure::Cancelled;
        return error_ == ERROR_WINHTTP_TIMEOUT ? HttpFailure::Timeout : HttpFailure::Connect;
    }

    std::wstring Headers() const {
        std::wstring headers = L"Accept: " + request_.accept + L"\r\n";
        if (!request_.contentType.empty())
            headers += L"Content-Type: " + request_.contentType + L"\r\n";
        return headers;
    }

    HttpResult Exchange() {
        std::wstring headers = Headers();
        DWORD bodySize = static_cast<DWORD>(request_.body.size());
        void* body = bodySize ? const_cast<char*>(request_.body.data()) : WINHTTP_NO_REQUEST_DATA;
        if (!Step([&](HINTERNET r) {
                return WinHttpSendRequest(r, headers.c_str(), static_cast<DWORD>(headers.size()),
                                          body, bodySize, bodySize, 0) != FALSE;
            }) ||
            !Step([](HINTERNET r) { return WinHttpReceiveResponse(r, nullptr) != FALSE; }))
            return Fail(StepFailure());
        // Only the requester queries headers, and only before anyone can close.
        if (!Step([&](HINTERNET r) {
                result_.status = StatusOf(r);
                result_.contentLength = ContentLengthOf(r);
                return true;
            }))
            return Fail(StepFailure());
        if (result_.status < 200 || result_.status > 299) return Fail(HttpFailure::Status);
        if (request_.method == L"HEAD") return result_;
        if (result_.contentLength && *result_.contentLength > request_.maxBody)
            return Fail(HttpFailure::TooLarge);
        if (sink_) sink_->Begin(result_.contentLength);
        return ReadBody();
    }

    HttpResult ReadBody() {
        std::vector<char> block(kBlockSize);
        for (;;) {
            DWORD got = 0;
            if (!Step([&](HINTERNET r) {
                    return WinHttpReadData(r, block.data(), kBlockSize, &got) != FALSE;
                })) {
                HttpFailure failure = StepFailure();
                return Fail(failure == HttpFailure::Connect && Short() ? HttpFailure::CutOff
                                                                        : failure);
            }
            if (got == 0) break;
            if (request_.maxBody - result_.received < got) return Fail(HttpFailure::TooLarge);
            if (sink_ && !sink_->Write(std::string_view(block.data(), got)))
                return Fail(HttpFailure::Write);
            result_.received += got;
        }
        if (Short()) return Fail(HttpFailure::CutOff);
        return result_;
    }

    bool Short() const { return result_.contentLength && result_.received < *result_.contentLength; }

    const HttpRequest& request_;
    HttpBodySink* sink_;
    HttpCancel::State& state_;
    HttpResult result_;
    DWORD error_ = ERROR_SUCCESS;
};

HttpResult SendHttpRequest(const HttpRequest& request, HttpBodySink* sink, HttpCancel* cancel) {
    HttpResult result;
    std::optional<UrlParts> url;
    if (IsAllowedServerAddress(request.url)) url = CrackAllowedUrl(request.url);
    if (!url) {
        result.failure = HttpFailure::NotAllowed;
        return result;
    }
    HttpCancel own;
    return HttpSession(request, sink, cancel ? *cancel : own).Run(*url);
}

namespace {

class StringSink : public HttpBodySink {
  public:
    explicit StringSink(std::string& text) : text_(text) {}
    bool Write(std::string_view block) override {
        text_.append(block);
        return true;
    }

  private:
    std::string& text_;
};

}  // namespace

HttpResult FetchText(HttpRequest request, std::string& body, HttpCancel* cancel) {
    body.clear();
    StringSink sink(body);
    return SendHttpRequest(request, &sink, cancel);
}

}  // namespace wq
