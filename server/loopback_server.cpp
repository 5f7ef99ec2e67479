/*
 * Runs a small HTTP/1.1 server for tests on a loopback port that the system picks. Start binds and
 * listens, then an acceptor thread waits for connections and gives each one its own thread. That
 * thread reads one request, records it, looks up the reply set for its path, answers or misbehaves
 * as the reply says, and closes the connection. One mutex in State guards the routes, the recorded
 * requests and the connection threads. The stopping flag, set under that mutex by Stop, ends
 * socket waits within a poll period and ends pauses at once; Stop then joins the acceptor before
 * the connection threads.
 */
#include "server/loopback_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace wq::test {
namespace {

// Size of each recv in ReadRequest and of each body block that SendReply writes; blockDelayMs
// pauses fall between these blocks.
constexpr size_t kBlock = 4096;
constexpr timeval kPoll = {0, 100 * 1000};  // how often waiting threads look at `stopping`

const char* ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

bool NoCaseEquals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trim(const std::string& text) {
    // Strips spaces and tabs at both ends; a value made only of them becomes empty.
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "METHOD /path?query HTTP/1.1" and the header lines, up to the blank line.
ServerRequest ParseHead(const std::string& head) {
    ServerRequest request;
    size_t lineEnd = head.find("\r\n");
    std::string line = head.substr(0, lineEnd);
    // The method runs to the first space and the path to the second; a request line with no space
    // gives the whole line as the method and an empty path.
    size_t space1 = line.find(' ');
    size_t space2 = line.find(' ', space1 + 1);
    request.method = line.substr(0, space1);
    if (space1 != std::string::npos) request.path = line.substr(space1 + 1, space2 - space1 - 1);
    // Each pass takes the next CRLF-ended line, and the size check stops it after the final CRLF,
    // so the head must end with its last header's CRLF; lines without a colon are skipped.
    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        line = head.substr(start, lineEnd - start);
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return request;
}

size_t ContentLengthOf(const ServerRequest& request) {
    for (const auto& [name, value] : request.headers)
        if (NoCaseEquals(name, "Content-Length")) return strtoul(value.c_str(), nullptr, 10);
    return 0;
}

}  // namespace

struct LoopbackServer::State {
    // Guards routes, requests and connections, and is the lock that the stopped condition waits
    // with.
    mutable std::mutex mutex;
    std::condition_variable stopped;
    // Atomic because WaitReadable and the acceptor read it without the mutex.
    std::atomic<bool> stopping = false;
    SOCKET listener = INVALID_SOCKET;
    uint16_t port = 0;
    bool winsock = false;
    std::map<std::string, ServerReply> routes;
    std::vector<ServerRequest> requests;
    std::thread acceptor;
    std::vector<std::thread> connections;

    // Waits until `socket` can be read; false once the server stops.
    bool WaitReadable(SOCKET socket) {
        while (!stopping) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(socket, &set);
            timeval poll = kPoll;
            // Waits at most kPoll, 100 ms, so stopping is seen within that time even when no data
            // comes; a select error ends the wait as if stopped.
            int ready = select(0, &set, nullptr, nullptr, &poll);
            if (ready < 0) return false;
            if (ready > 0) return true;
        }
        return false;
    }

    // Sleeps, but wakes at once when the server stops; false then.
    bool Pause(int milliseconds) {
        std::unique_lock lock(mutex);
        // wait_for with a predicate returns true when stopping became true, so the negation gives
        // false on stop and true after a full sleep.
        return !stopped.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [&] { return stopping.load(); });
    }

    bool SendAll(SOCKET socket, std::string_view data) {
        while (!data.empty()) {
            int sent = send(socket, data.data(), static_cast<int>(data.size()), 0);
            // send may take only part of the data; the rest is resent until all of it is gone, and
            // an error or zero ends the attempt.
            if (sent <= 0) return false;
            data.remove_prefix(sent);
        }
        return true;
    }

    // Reads the head and a body of Content-Length bytes; false when the
    // connection ends first or the server stops.
    bool ReadRequest(SOCKET socket, ServerRequest& request) {
        std::string data;
        size_t headEnd = std::string::npos;
        size_t bodyLength = 0;
        char buffer[kBlock];
        for (;;) {
            // The head is parsed once, as soon as the blank line arrives; headEnd + 2 keeps the
            // last header's CRLF so ParseHead reads that header.
            if (headEnd == std::string::npos &&
                (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                request = ParseHead(data.substr(0, headEnd + 2));
                bodyLength = ContentLengthOf(request);
            }
            // Done once the head, its four-byte blank line and bodyLength bytes are buffered.
            // Example: headEnd 40 with Content-Length 5 needs 49 bytes.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) break;
            if (!WaitReadable(socket)) return false;
            int got = recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            data.append(buffer, got);
        }
        request.body = data.substr(headEnd + 4, bodyLength);
        return true;
    }

    ServerReply ReplyFor(const ServerRequest& request) {
        // Matching ignores the query, so /a?x=1 uses the reply for /a; the request is recorded
        // before the lookup, so unknown paths are listed too.
        std::string path = request.path.substr(0, request.path.find('?'));
        std::lock_guard lock(mutex);
        requests.push_back(request);
        auto route = routes.find(path);
        // Returned by value, so a later SetRoute does not change a reply already being sent.
        if (route != routes.end()) return route->second;
        ServerReply missing;
        missing.status = 404;
        missing.body = "not found";
        return missing;
    }

    void SendReply(SOCKET socket, const ServerReply& reply, bool head) {
        using B = ServerReply::Behaviour;
        std::string headers = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                              ReasonOf(reply.status) + "\r\nContent-Type: " + reply.contentType +
                              "\r\nConnection: close\r\n";
        // Without Content-Length the client can only find the body's end when the connection
        // closes.
        if (reply.behaviour != B::NoLength)
            headers += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        if (!SendAll(socket, headers + "\r\n") || head) return;
        std::string_view body = reply.body;
        // CutOff keeps the full length in the header but sends only cutAfter bytes; substr clamps
        // a cutAfter larger than the body.
        if (reply.behaviour == B::CutOff) body = body.substr(0, reply.cutAfter);
        // Example: a 10000-byte body goes as blocks at 0, 4096 and 8192, with a pause only before
        // the second and third.
        for (size_t at = 0; at < body.size(); at += kBlock) {
            if (at > 0 && reply.blockDelayMs > 0 && !Pause(reply.blockDelayMs)) return;
            if (!SendAll(socket, body.substr(at, kBlock))) return;
        }
    }

    void Serve(SOCKET socket) {
        ServerRequest request;
        if (ReadRequest(socket, request)) {
            ServerReply reply = ReplyFor(request);
            if (reply.behaviour == ServerReply::Behaviour::NeverAnswer)
                Pause(INT_MAX);
            else
                SendReply(socket, reply, request.method == "HEAD");
        }
        // Reached in every case, also when reading failed or the server stopped.
        shutdown(socket, SD_BOTH);
        closesocket(socket);
    }

    void AcceptLoop() {
        while (WaitReadable(listener)) {
            SOCKET client = accept(listener, nullptr, nullptr);
            if (client == INVALID_SOCKET) continue;
            std::lock_guard lock(mutex);
            // Added under the mutex; Stop joins every one of these threads.
            connections.emplace_back([this, client] { Serve(client); });
        }
    }
};

LoopbackServer::LoopbackServer() : state_(std::make_unique<State>()) {}

LoopbackServer::~LoopbackServer() {
    Stop();
}

bool LoopbackServer::Start() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    state_->winsock = true;
    // Reset so that a server stopped earlier can start again.
    state_->stopping = false;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    // The port stays 0, so bind takes a free port, which getsockname then reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (listener == INVALID_SOCKET ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener != INVALID_SOCKET) closesocket(listener);
        return false;
    }
    state_->listener = listener;
    state_->port = ntohs(address.sin_port);
    // The thread gets the raw State, which Stop outlives by joining the thread first.
    state_->acceptor = std::thread([state = state_.get()] { state->AcceptLoop(); });
    return true;
}

void LoopbackServer::Stop() {
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex so that a Pause between checking its predicate and waiting cannot
        // miss the notification.
        state_->stopping = true;
    }
    state_->stopped.notify_all();
    if (state_->acceptor.joinable()) state_->acceptor.join();
    // The acceptor has ended, so no connection is added any more.
    for (std::thread& connection : state_->connections) connection.join();
    state_->connections.clear();
    // Closed only after every thread has ended, so no select or accept still uses it.
    if (state_->listener != INVALID_SOCKET) closesocket(state_->listener);
    state_->listener = INVALID_SOCKET;
    // The flags and handles are reset, so a second Stop, such as the destructor's, does no further
    // cleanup.
    if (state_->winsock) WSACleanup();
    state_->winsock = false;
}

uint16_t LoopbackServer::Port() const {
    return state_->port;
}

std::wstring LoopbackServer::BaseUrl() const {
    return L"http://127.0.0.1:" + std::to_wstring(state_->port);
}

void LoopbackServer::SetRoute(const std::string& path, ServerReply reply) {
    std::lock_guard lock(state_->mutex);
    state_->routes[path] = std::move(reply);
}

std::vector<ServerRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

}  // namespace wq::test
