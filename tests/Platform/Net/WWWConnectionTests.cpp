/*
 * Drives the connection API against loopback servers and a local file, and compares what the user
 * object was told with an exact list of events. A connection is created, started, perhaps waited
 * for or aborted, and then destroyed. A start with wait set blocks until the connection is over;
 * without it the test meets the reports at gates. RecordingConnectionUser keeps the reports as
 * text under a mutex, so they can be read while a connection runs. The last test checks the URL
 * helpers alone.
 */
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Net/URLParts.h"
#include "Platform/Net/WWWConnection.h"
#include "TestSupport/LoopbackHttpServer.h"
#include "TestSupport/SelfSignedCertificate.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
// Records every report as a line of text, in order.
class RecordingConnectionUser : public WWWConnectionUser
{
public:
    void ReportWWWResponse(int status, int estimatedLength, const char* headerText) override
    {
        // Add locks m_Mutex itself and std::mutex is not recursive, so the lock below is taken
        // only after it returns.
        Add("response " + std::to_string(status) + " " + std::to_string(estimatedLength));
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A null header text is recorded as "(none)", which keeps it apart from an empty one.
        m_HeaderText = headerText != nullptr ? headerText : "(none)";
    }
    void ReportWWWError(int code, const char* message) override
    {
        Add("error " + std::to_string(code) + " " + message);
    }
    void ReportWWWData(const uint8_t* bytes, size_t length, uint32_t) override
    {
        {
            // The inner scope ends the lock before the gate opens, so a woken test thread does not
            // run into it, and the bytes are stored before anyone passes the gate. The gate is
            // opened again for each further chunk.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Data.append(reinterpret_cast<const char*>(bytes), length);
        }
        firstData.Open();
    }
    void ReportWWWBytesSent(uint64_t written, uint64_t expected) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Each report overwrites the one before, since the number of steps varies; only the final
        // pair can be compared.
        m_LastSent = std::to_string(written) + "/" + std::to_string(expected);
    }
    void ReportWWWFinished() override
    {
        // Recorded before the gate opens, so a test that waited on finished finds this event in
        // the list.
        Add("finished");
        finished.Open();
    }

    // Reports other than data and upload progress, which arrive in chunks of any size.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Events;
    }
    std::string Data()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Data;
    }
    std::string HeaderText()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_HeaderText;
    }
    std::string LastSent()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_LastSent;
    }

    TestGate finished;
    TestGate firstData;

private:
    void Add(std::string event)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.push_back(std::move(event));
    }

    // Guards the four fields below; the accessors return copies, so no reference escapes the lock.
    std::mutex m_Mutex;
    std::vector<std::string> m_Events;
    std::string m_Data;
    std::string m_HeaderText;
    std::string m_LastSent;
};

class WWWConnectionTest : public ::testing::Test
{
protected:
    // Runs one connection to its end: with `wait` the start blocks; otherwise the test waits for
    // the finished report.
    void Run(const std::string& url, bool wait, const char* method = "GET", const std::string& body = std::string(),
             const WWWHeaderList* headers = nullptr)
    {
        QuorlWWWConnectionDelegate* connection = CreateWWWConnection(&user, method, headers, url.c_str());
        // The body goes as pointer and length, so it may contain zero bytes, and it stays alive
        // until the connection is destroyed below.
        StartWWWConnection(connection, body.data(), body.size(), wait);
        if (!wait)
        {
            ASSERT_TRUE(user.finished.Wait());
        }
        WaitForWWWConnection(connection);
        EXPECT_TRUE(IsWWWConnectionDone(connection));
        DestroyWWWConnection(connection);
    }

    LoopbackHttpServer server;
    RecordingConnectionUser user;
};

TEST_F(WWWConnectionTest, OkResponseReportsStatusHeadersDataAndFinished)
{
    server.Server().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    Run(server.URL("/hello"), true);
    // The second number is the estimated length, here the 5 bytes of "hello".
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "response 200 5", "finished" }));
    EXPECT_EQ(user.Data(), "hello");
    EXPECT_EQ(user.HeaderText().rfind("Status: HTTP/1.1 200 no error\n", 0), 0u);
    EXPECT_NE(user.HeaderText().find("Content-Type: text/plain\n"), std::string::npos);
}

TEST_F(WWWConnectionTest, NotFoundReportsTheErrorBeforeTheResponse)
{
    server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("gone", "text/plain");
    });
    Run(server.URL("/missing"), true);
    // An HTTP error status does not end the connection: the response, its body and the finished
    // report still follow the error.
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "error 404 not found", "response 404 4", "finished" }));
    EXPECT_EQ(user.Data(), "gone");
}

TEST_F(WWWConnectionTest, RedirectsAreFollowedWithoutWaitAndHandedOverWithIt)
{
    server.Server().Get("/first", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/second", 302);
        response.set_content("moved", "text/plain");
    });
    server.Server().Get("/second", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("arrived", "text/plain");
    });
    Run(server.URL("/first"), false);
    // Only the final response is reported; the 302 on the way leaves no event.
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "response 200 7", "finished" }));
    EXPECT_EQ(user.Data(), "arrived");

    RecordingConnectionUser manual;
    QuorlWWWConnectionDelegate* connection = CreateWWWConnection(&manual, "GET", nullptr, server.URL("/first").c_str());
    StartWWWConnection(connection, nullptr, 0, true);
    EXPECT_TRUE(IsWWWConnectionDone(connection));
    DestroyWWWConnection(connection);
    // With wait the redirect ends the connection: no finished report, no body, and a length of 0
    // although the server sent "moved". The caller finds the target in the headers, where the
    // relative "/second" has become a full URL, and must start the next request itself.
    EXPECT_EQ(manual.Events(), (std::vector<std::string> { "response 302 0" }));
    EXPECT_EQ(manual.Data(), "");
    EXPECT_NE(manual.HeaderText().find("Location: " + server.URL("/second") + "\n"), std::string::npos);
}

TEST_F(WWWConnectionTest, CredentialsAnswerTheFirstChallengeOnly)
{
    // Atomic because the handler runs on the server's side while the test thread reads the counts.
    std::atomic<int> requests { 0 };
    std::atomic<int> withoutCredentials { 0 };
    server.Server().Get("/private", [&](const httplib::Request& request, httplib::Response& response) {
        ++requests;
        if (!request.has_header("Authorization"))
            ++withoutCredentials;
        if (request.get_header_value("Authorization") == "Basic YW5uOnNlY3JldA==")
        {
            response.set_content("welcome", "text/plain");
            return;
        }
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"test\"");
        response.set_content("denied", "text/plain");
    });
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    Run("http://ann:secret@" + host + "/private", true);
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "response 200 7", "finished" }));
    // The first request goes out without credentials and is answered 401, the second carries them.
    // The user sees only the second answer.
    EXPECT_EQ(requests.load(), 2);
    EXPECT_EQ(withoutCredentials.load(), 1);

    RecordingConnectionUser wrong;
    // The handler shares this counter with the first run, so it starts again from zero.
    requests = 0;
    QuorlWWWConnectionDelegate* connection = CreateWWWConnection(&wrong, "GET", nullptr, ("http://ann:guess@" + host + "/private").c_str());
    StartWWWConnection(connection, nullptr, 0, true);
    DestroyWWWConnection(connection);
    EXPECT_EQ(wrong.Events(), (std::vector<std::string> { "error 401 unauthorized", "response 401 6", "finished" }));
    // A second 401 is final: the same credentials are not tried again, and the refusal is reported
    // with its body.
    EXPECT_EQ(requests.load(), 2);
}

TEST_F(WWWConnectionTest, UploadReportsProgressUpToTheWholeBody)
{
    std::string received;
    std::string contentLength;
    server.Server().Post("/upload", [&](const httplib::Request& request, httplib::Response& response) {
        received = request.body;
        contentLength = request.get_header_value("Content-Length");
        response.set_content("ok", "text/plain");
    });
    std::string body(1 << 20, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7);
    const WWWHeaderList headers { { "Content-Type", "application/octet-stream" } };
    Run(server.URL("/upload"), true, "POST", body, &headers);
    EXPECT_EQ(received.size(), body.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of a megabyte each.
    EXPECT_TRUE(received == body);
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "response 200 2", "finished" }));
    EXPECT_EQ(contentLength, "1048576");
    EXPECT_EQ(user.LastSent(), "1048576/1048576");
}

TEST_F(WWWConnectionTest, AnEmptyBodySendsNoContentLength)
{
    // Starts as true so that the test also fails if the handler is never reached.
    bool hasContentLength = true;
    server.Server().Get("/empty", [&](const httplib::Request& request, httplib::Response& response) {
        hasContentLength = request.has_header("Content-Length");
        response.set_content("ok", "text/plain");
    });
    Run(server.URL("/empty"), true, "GET", std::string());
    EXPECT_FALSE(hasContentLength);
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "response 200 2", "finished" }));
}

TEST_F(WWWConnectionTest, AbortDuringDownloadStopsEveryReport)
{
    TestGate& release = server.MakeGate();
    server.Server().Get("/stream", [&](const httplib::Request&, httplib::Response& response) {
        // The first call, at offset 0, sends "first" at once; the next one, at offset 5, waits at
        // the gate, so the download is still open when the test aborts it.
        response.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset == 0)
                return sink.write("first", 5);
            release.Wait();
            sink.write("late", 4);
            sink.done();
            return true;
        });
    });
    QuorlWWWConnectionDelegate* connection = CreateWWWConnection(&user, "GET", nullptr, server.URL("/stream").c_str());
    StartWWWConnection(connection, nullptr, 0, false);
    ASSERT_TRUE(user.firstData.Wait());
    AbortWWWConnection(connection);
    EXPECT_TRUE(IsWWWConnectionDone(connection));
    WaitForWWWConnection(connection);
    // Taken before the gate opens and compared again after the destroy, which shows that the late
    // chunk adds no event.
    const std::vector<std::string> eventsAtAbort = user.Events();
    release.Open();
    DestroyWWWConnection(connection);
    // A chunked response announces no length, hence 0, and an aborted connection gets no finished
    // report.
    EXPECT_EQ(eventsAtAbort, (std::vector<std::string> { "response 200 0" }));
    EXPECT_EQ(user.Events(), eventsAtAbort);
    EXPECT_EQ(user.Data(), "first");
}

TEST_F(WWWConnectionTest, ConnectionFailuresReportThePlatformErrorThenFinished)
{
    int closedPort = 0;
    {
        // This server lives just long enough to be given a port; once it is gone, nothing listens
        // there and the connection is refused.
        LoopbackHttpServer closed;
        closedPort = closed.Port();
    }
    Run("http://127.0.0.1:" + std::to_string(closedPort) + "/", true);
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "error -1004 Could not connect to the server.", "finished" }));

    TestGate& release = server.MakeGate();
    server.Server().Get("/stall", [&](const httplib::Request&, httplib::Response& response) {
        release.Wait();
        response.set_content("late", "text/plain");
    });
    // The timeout belongs to no single connection, so the old value is put back for the tests that
    // follow.
    const double timeout = GetWWWConnectionTimeout();
    SetWWWConnectionTimeout(1.0);
    RecordingConnectionUser stalled;
    QuorlWWWConnectionDelegate* connection = CreateWWWConnection(&stalled, "GET", nullptr, server.URL("/stall").c_str());
    StartWWWConnection(connection, nullptr, 0, true);
    DestroyWWWConnection(connection);
    SetWWWConnectionTimeout(timeout);
    // Opened only after the connection has timed out; until then the handler is blocked at the
    // gate.
    release.Open();
    EXPECT_EQ(stalled.Events(), (std::vector<std::string> { "error -1001 The request timed out.", "finished" }));
}

TEST_F(WWWConnectionTest, ASelfSignedServerIsRefused)
{
    SelfSignedCertificate certificate;
    LoopbackHttpServer secure(certificate.Certificate(), certificate.Key());
    std::atomic<int> requests { 0 };
    secure.Server().Get("/secret", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content("secret", "text/plain");
    });
    Run(secure.URL("/secret"), true);
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "error -1202 The certificate for this server is invalid.", "finished" }));
    EXPECT_EQ(user.Data(), "");
    // No request reached the handler: the connection is given up during the TLS handshake, before
    // the URL's path or headers are sent.
    EXPECT_EQ(requests.load(), 0);
}

TEST_F(WWWConnectionTest, FileURLsReportAPlainResponseThenTheBytes)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/data.bin";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the connection reads them.
    std::ofstream(path) << "file bytes";
    Run("file://" + path, true);
    // A file has no HTTP status or headers: it is reported as 200 with length 0, though 10 bytes
    // follow, and with a null header text.
    EXPECT_EQ(user.Events(), (std::vector<std::string> { "response 200 0", "finished" }));
    EXPECT_EQ(user.HeaderText(), "(none)");
    EXPECT_EQ(user.Data(), "file bytes");
}

TEST(URLPartsTest, CredentialsLeaveTheURLWithEveryOtherPartKept)
{
    struct Case
    {
        const char* url;
        const char* rebuilt;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        { "http://ann:pw@example.com:8080/a/b?x=1#top", "http://example.com:8080/a/b?x=1#top", "ann", "pw" },
        { "https://ann:pw@[::1]:8443/p?q", "https://[::1]:8443/p?q", "ann", "pw" },
        { "http://ann@[fe80::1]/x", "http://[fe80::1]/x", "ann", "" },
        { "http://example.com/plain", "http://example.com/plain", "", "" },
    };
    for (const Case& c : cases)
    {
        std::string user;
        std::string password;
        EXPECT_EQ(ExtractUserPassFromURL(c.url, user, password), c.rebuilt) << c.url;
        EXPECT_EQ(user, c.user) << c.url;
        EXPECT_EQ(password, c.password) << c.url;
    }
    // A reference that starts with a slash keeps the scheme, host and port and replaces the whole
    // path; a full URL ignores the base.
    EXPECT_EQ(ResolveURL("http://h:1/a/b", "/c?d"), "http://h:1/c?d");
    EXPECT_EQ(ResolveURL("http://h:1/a/b", "https://other/x"), "https://other/x");
}
}
