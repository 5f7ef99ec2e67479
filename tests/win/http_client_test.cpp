/*
 * Tests SendHttpRequest and FetchText against a LoopbackServer that SetUp starts for each test,
 * with each path routed to a canned ServerReply. The tests check how a reply ends (a whole body, a
 * status failure, a cut-off body, or one over the size limit), what a POST or HEAD puts on the
 * wire, and which addresses are refused before any connection. They also cover connect failures,
 * timeouts, cancellation from another thread or from inside the sink, and a sink that refuses
 * data. RecordingSink keeps every Begin and Write the client makes, so each test can compare what
 * reached the sink with the HttpResult.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/loopback_server.h"

namespace wq {
namespace {

using test::ServerReply;
using Behaviour = ServerReply::Behaviour;
using Clock = std::chrono::steady_clock;

std::string Pattern(size_t size) {
    std::string text(size, '\0');
    // Gives deterministic bytes that reveal a lost or shifted block. For example, i=0 gives 'a'
    // and i=1 gives 'h'. The i/251 term moves the 26-letter cycle of i*7 by one every 251 bytes:
    // i=251 gives 'q', where i*7 alone would give 'p'.
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
}

std::string HeaderOf(const test::ServerRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (_stricmp(key.c_str(), name.c_str()) == 0) return value;
    return "<none>";
}

class RecordingSink : public HttpBodySink {
  public:
    void Begin(std::optional<uint64_t> length) override {
        // Counts the calls so the tests can require at most one Begin, and exactly one on success.
        ++begins;
        announced = length;
    }
    bool Write(std::string_view block) override {
        // With refuse set, every block is rejected, which the client must report as
        // HttpFailure::Write.
        if (refuse) return false;
        body.append(block);
        return true;
    }
    int begins = 0;
    std::optional<uint64_t> announced;
    std::string body;
    bool refuse = false;
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    HttpRequest Get(const std::string& path) {
        HttpRequest request;
        // Each byte of the path is widened to one wchar_t; every path in these tests is ASCII.
        request.url = server.BaseUrl() + std::wstring(path.begin(), path.end());
        return request;
    }

    void Route(const std::string& path, Behaviour behaviour, std::string body = "",
               int status = 200) {
        ServerReply reply;
        reply.behaviour = behaviour;
        reply.body = std::move(body);
        reply.status = status;
        server.SetRoute(path, reply);
    }

    test::LoopbackServer server;
};

// GET replies that end in a whole body or a failure, with what the sink saw.
TEST_F(HttpClientTest, GetOutcomes) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        size_t size;
        int status;
        uint64_t maxBody;
        HttpFailure failure;
        // The sink must hold exactly the first `delivered` bytes of `big`, since every reply body
        // is a prefix of it.
        size_t delivered;  // bytes the sink must hold
        bool announced;
    };
    // A 1 MiB body. "cut off" announces 300000 bytes but sends only cutAfter = 5000, so 5000 are
    // expected. A limit of 1999 refuses a 2000-byte announcement, while 2000 accepts it, so the
    // limit is inclusive.
    const std::string big = Pattern(1 << 20);
    const Case cases[] = {
        {"small", Behaviour::Answer, 10, 200, UINT64_MAX, HttpFailure::None, 10, true},
        {"one MB", Behaviour::Answer, big.size(), 200, UINT64_MAX, HttpFailure::None, big.size(),
         true},
        {"empty", Behaviour::Answer, 0, 200, UINT64_MAX, HttpFailure::None, 0, true},
        {"no length", Behaviour::NoLength, 100000, 200, UINT64_MAX, HttpFailure::None, 100000,
         false},
        {"not found", Behaviour::Answer, 10, 404, UINT64_MAX, HttpFailure::Status, 0, true},
        {"server error", Behaviour::Answer, 10, 500, UINT64_MAX, HttpFailure::Status, 0, true},
        {"cut off", Behaviour::CutOff, 300000, 200, UINT64_MAX, HttpFailure::CutOff, 5000, true},
        {"announced too large", Behaviour::Answer, 2000, 200, 1999, HttpFailure::TooLarge, 0, true},
        {"exactly the limit", Behaviour::Answer, 2000, 200, 2000, HttpFailure::None, 2000, true},
        {"unannounced too large", Behaviour::NoLength, 300000, 200, 100000, HttpFailure::TooLarge,
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerReply reply;
        reply.behaviour = c.behaviour;
        reply.body = big.substr(0, c.size);
        reply.status = c.status;
        reply.cutAfter = 5000;
        server.SetRoute("/file", reply);
        HttpRequest request = Get("/file?n=1");
        request.maxBody = c.maxBody;
        RecordingSink sink;
        HttpResult result = SendHttpRequest(request, &sink);

        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.status, c.status);
        // contentLength is set exactly when the server sends a length, which NoLength replies do
        // not.
        EXPECT_EQ(result.contentLength.has_value(), c.announced);
        if (c.announced) {
            EXPECT_EQ(result.contentLength.value_or(0), c.size);
        }
        // For TooLarge, how much body reached the sink is not fixed, so only the upper bound on
        // the next check applies.
        if (c.failure != HttpFailure::TooLarge) {
            EXPECT_EQ(sink.body, big.substr(0, c.delivered));
            EXPECT_EQ(result.received, c.delivered);
        }
        EXPECT_LE(sink.body.size(), c.maxBody);
        EXPECT_LE(sink.begins, 1);
        if (c.failure == HttpFailure::None) {
            EXPECT_EQ(sink.begins, 1);
        }
        // The announced length is recorded only if Begin was called at all.
        EXPECT_EQ(sink.announced.has_value(), c.announced && sink.begins == 1);
    }
}

TEST_F(HttpClientTest, PostSendsBodyAndHeadersAsGiven) {
    Route("/uploads/ZR/ZRCHECK.asp", Behaviour::Answer, "OK\r\n");
    HttpRequest request = Get("/uploads/ZR/ZRCHECK.asp");
    request.method = L"POST";
    request.body = "V=1.0.037";
    request.contentType = L"application/x-www-form-urlencoded";
    request.accept = L"text/plain, */*";
    request.userAgent = L"Agent/1.0 (test)";
    std::string body;
    // FetchText gathers the body into `body` as it returns.
    HttpResult result = FetchText(request, body);

    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(body, "OK\r\n");
    std::vector<test::ServerRequest> seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/uploads/ZR/ZRCHECK.asp");
    EXPECT_EQ(seen[0].body, "V=1.0.037");
    EXPECT_EQ(HeaderOf(seen[0], "Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(HeaderOf(seen[0], "Accept"), "text/plain, */*");
    EXPECT_EQ(HeaderOf(seen[0], "User-Agent"), "Agent/1.0 (test)");
}

TEST_F(HttpClientTest, HeadGivesTheLengthWithoutBody) {
    Route("/m.dll", Behaviour::Answer, Pattern(1536));
    HttpRequest request = Get("/m.dll");
    request.method = L"HEAD";
    RecordingSink sink;
    HttpResult result = SendHttpRequest(request, &sink);

    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.contentLength, std::optional<uint64_t>(1536));
    EXPECT_EQ(result.received, 0u);
    EXPECT_EQ(sink.body, "");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "HEAD");
}

TEST_F(HttpClientTest, RefusedAddressesNeverReachTheNetwork) {
    const std::wstring port = std::to_wstring(server.Port());
    const std::wstring urls[] = {
        L"http://example.com/x",
        L"ftp://127.0.0.1:" + port + L"/",
        L"",
        L"javascript:alert(1)",
        L"file:///C:/Windows/win.ini",
        // What the address looks like and where WinHTTP would connect differ.
        L"http://127.0.0.1:" + port + L"@example.com/",
        L"http://localhost:" + port + L"@example.com/",
    };
    for (const std::wstring& url : urls) {
        HttpRequest request;
        request.url = url;
        EXPECT_EQ(SendHttpRequest(request).failure, HttpFailure::NotAllowed)
            << std::string(url.begin(), url.end());
    }
    // Not one refused address produced a request at the loopback server.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, RefusedPortIsAConnectFailure) {
    uint16_t port = server.Port();
    // With the server stopped, the port refuses connections; the 3000 ms timeout bounds the wait
    // if it does not.
    server.Stop();
    HttpRequest request;
    request.url = L"http://127.0.0.1:" + std::to_wstring(port) + L"/x";
    request.timeoutMs = 3000;
    HttpResult result = SendHttpRequest(request);
    EXPECT_EQ(result.failure, HttpFailure::Connect);
    // Status stays 0 because no reply was ever read.
    EXPECT_EQ(result.status, 0);
}

TEST_F(HttpClientTest, SilentServerTimesOut) {
    Route("/silent", Behaviour::NeverAnswer);
    HttpRequest request = Get("/silent");
    request.timeoutMs = 1000;
    Clock::time_point start = Clock::now();
    HttpResult result = SendHttpRequest(request);

    EXPECT_EQ(result.failure, HttpFailure::Timeout);
    // Up to five times the 1000 ms timeout is allowed for the call to return.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, CancelFromAnotherThreadEndsTheCall) {
    Route("/silent", Behaviour::NeverAnswer);
    HttpRequest request = Get("/silent");
    request.timeoutMs = 60000;
    HttpCancel cancel;
    std::thread canceller([&] {
        // Waits until the server has seen the request, so the cancel arrives while the client
        // waits for a reply, not before it sends.
        while (server.Requests().empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        cancel.Cancel();
    });
    Clock::time_point start = Clock::now();
    HttpResult result = SendHttpRequest(request, nullptr, &cancel);
    Clock::duration took = Clock::now() - start;
    canceller.join();

    EXPECT_EQ(result.failure, HttpFailure::Cancelled);
    EXPECT_TRUE(cancel.Cancelled());
    // The timeout is 60000 ms, so an end within 3 seconds shows that the cancel ended the call.
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(HttpClientTest, CancelDuringTheBodyStopsIt) {
    ServerReply slow;
    slow.body = Pattern(400 * 1024);
    // 400 KiB sent with a 20 ms delay between blocks; the sink cancels on its first Write, so some
    // but not all of the body must arrive.
    slow.blockDelayMs = 20;
    server.SetRoute("/slow", slow);
    HttpCancel cancel;
    class CancellingSink : public RecordingSink {
      public:
        explicit CancellingSink(HttpCancel& cancel) : cancel_(cancel) {}
        bool Write(std::string_view block) override {
            cancel_.Cancel();
            return RecordingSink::Write(block);
        }
        HttpCancel& cancel_;
    } sink(cancel);
    HttpResult result = SendHttpRequest(Get("/slow"), &sink, &cancel);

    EXPECT_EQ(result.failure, HttpFailure::Cancelled);
    EXPECT_GT(sink.body.size(), 0u);
    EXPECT_LT(sink.body.size(), slow.body.size());
}

TEST_F(HttpClientTest, CancelBeforeTheStartSendsNothing) {
    Route("/file", Behaviour::Answer, "body");
    HttpCancel cancel;
    // Cancelled before the call, so the client must fail without sending anything.
    cancel.Cancel();
    EXPECT_EQ(SendHttpRequest(Get("/file"), nullptr, &cancel).failure, HttpFailure::Cancelled);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, RefusingSinkStopsWithWrite) {
    Route("/file", Behaviour::Answer, Pattern(200000));
    RecordingSink sink;
    sink.refuse = true;
    HttpResult result = SendHttpRequest(Get("/file"), &sink);
    EXPECT_EQ(result.failure, HttpFailure::Write);
    // The refused block is not counted as received.
    EXPECT_EQ(result.received, 0u);
}

}  // namespace
}  // namespace wq
