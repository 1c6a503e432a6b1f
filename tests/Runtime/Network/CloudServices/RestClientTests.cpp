#include <gtest/gtest.h>
#include <string>

#include "CloudTestSupport.h"
#include "Runtime/Network/CloudServices/RestClient.h"
#include "Runtime/Network/CloudServices/RestDownloader.h"

using namespace QuorlEngine::CloudWebService;

namespace
{
struct ParseCase
{
    const char* label;
    const char* text;
    const char* error; // null: no error text
    int32_t status;
    const char* key;   // a stored key and its value, or null
    const char* value;
};

TEST(ParseResponseHeadersTest, StatusAndHeaderCases)
{
    const ParseCase cases[] = {
        { "carriage return kept", "HTTP/1.1 200 OK\r\nETag: \"v1\"\r\n", nullptr, 200, "ETAG", "\"v1\"\r" },
        { "404 without error", "HTTP/1.1 404 Not Found\r\n", nullptr, 404, nullptr, nullptr },
        { "no status line", "Content-Type: a\n", nullptr, 200, "CONTENT-TYPE", "a" },
        { "HTTP after a header is a header", "X-A: 1\nHTTP-Thing: 5\nHTTP/1.1 500 x\n", nullptr, 200, "HTTP-THING", "5" },
        { "second status line before headers wins", "HTTP/1.1 301 Moved\nHTTP/1.1 204 No\n", nullptr, 204, nullptr, nullptr },
        { "error text decides", "HTTP/1.1 200 OK\n", "503 Service Unavailable", 503, nullptr, nullptr },
        { "error text without digits", "", "Couldn't connect to server", 0, nullptr, nullptr },
        { "empty value", "X-Empty: \n", nullptr, 200, "X-EMPTY", "" },
        { "later line replaces", "a: 1\nA: 2\n", nullptr, 200, "A", "2" },
        { "status without digits", "HTTP/1.1 OK\n", nullptr, 200, nullptr, nullptr },
    };
    for (const ParseCase& c : cases)
    {
        WWWRestHeaderMap headers;
        int32_t status = -1;
        const std::string error = c.error != nullptr ? c.error : "";
        ParseResponseHeaders(c.text, headers, status, c.error != nullptr ? &error : nullptr);
        EXPECT_EQ(status, c.status) << c.label;
        if (c.key != nullptr)
        {
            ASSERT_EQ(headers.count(c.key), 1u) << c.label;
            EXPECT_EQ(headers[c.key], c.value) << c.label;
        }
    }
}

TEST(ParseResponseHeadersTest, LinesWithoutSeparatorAreSkipped)
{
    WWWRestHeaderMap headers;
    int32_t status = 0;
    EXPECT_TRUE(ParseResponseHeaders("x\nno-separator\n:\nA:B\nKey: v\n", headers, status, nullptr));
    EXPECT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers["KEY"], "v");
    EXPECT_FALSE(ParseResponseHeaders("", headers, status, nullptr));
}

class RestClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("ETag", "\"tag\"");
            response.set_content("body", "text/plain");
        });
        server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.Server().Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
        });
    }

    bool PollToEnd(WWWRestClient& client, RestDownloader& downloader)
    {
        return cloudtest::PumpUntil([&] { client.Poll(); }, [&] { return downloader.IsDone(); });
    }

    LoopbackHttpServer server;
};

class RecordingFileDownloader : public RestDownloader
{
public:
    uint64_t Write(const uint8_t* bytes, uint64_t length) override
    {
        body.append(reinterpret_cast<const char*>(bytes), length);
        ++writes;
        return length;
    }
    std::string body;
    int writes = 0;
};

TEST_F(RestClientTest, SuccessDeliversTheBodyOnceAndKeepsTheParsedResponse)
{
    RecordingFileDownloader downloader; // outlives the client, which resets it when it goes
    WWWRestClient client;
    client.SetDownloader(&downloader);
    client.SetUrl(server.URL("/ok"));
    client.SetRequestHeader("If-None-Match", "\"tag\"");
    ASSERT_TRUE(client.Get());
    ASSERT_TRUE(PollToEnd(client, downloader));
    EXPECT_FALSE(downloader.IsFailed());
    EXPECT_EQ(downloader.body, "body");
    EXPECT_EQ(downloader.writes, 1);
    EXPECT_EQ(client.GetStatusCode(), 200);
    ASSERT_NE(client.GetResponseHeader("ETag"), nullptr);
    EXPECT_EQ(*client.GetResponseHeader("ETag"), "\"tag\"\r");
    EXPECT_EQ(client.GetRequestHeader("if-none-match"), nullptr);
    EXPECT_NE(client.GetRequestHeader("If-None-Match"), nullptr);

    client.Reset();
    EXPECT_EQ(client.GetStatusCode(), 0);
    EXPECT_FALSE(downloader.IsDone());
}

TEST_F(RestClientTest, StatusesOutsideTwoHundredToTwoHundredFourFailWithoutBody)
{
    const std::pair<const char*, int32_t> cases[] = { { "/missing", 404 }, { "/status/205", 205 }, { "/status/500", 500 }, { "/status/204", 204 } };
    for (const auto& [path, status] : cases)
    {
        RecordingFileDownloader downloader;
        WWWRestClient client;
        client.SetDownloader(&downloader);
        client.SetUrl(server.URL(path));
        ASSERT_TRUE(client.Get());
        ASSERT_TRUE(PollToEnd(client, downloader)) << path;
        EXPECT_EQ(client.GetStatusCode(), status) << path;
        const bool success = status == 204;
        EXPECT_EQ(downloader.IsFailed(), !success) << path;
        EXPECT_EQ(downloader.writes, success ? 1 : 0) << path;
    }
}

TEST_F(RestClientTest, AConnectionFailureGivesStatusZero)
{
    RecordingFileDownloader downloader; // outlives the client, which resets it when it goes
    WWWRestClient client;
    client.SetDownloader(&downloader);
    client.SetUrl("http://127.0.0.1:1/refused");
    ASSERT_TRUE(client.Get());
    ASSERT_TRUE(PollToEnd(client, downloader));
    EXPECT_TRUE(downloader.IsFailed());
    EXPECT_EQ(client.GetStatusCode(), 0);
}

TEST_F(RestClientTest, PollWithoutADownloaderLeavesTheRequestPending)
{
    RecordingFileDownloader downloader; // outlives the client, which resets it when it goes
    WWWRestClient client;
    client.SetUrl(server.URL("/ok"));
    ASSERT_TRUE(client.Get());
    ASSERT_TRUE(cloudtest::PumpUntil([] {}, [&] { return client.IsDone(); }));
    client.Poll();
    EXPECT_TRUE(client.IsDone());
    client.SetDownloader(&downloader);
    client.Poll();
    EXPECT_TRUE(downloader.IsDone());
    EXPECT_EQ(downloader.body, "body");
}
} // namespace
