/*
 * Runs whole web requests against an HTTP server on the loopback interface and checks the state,
 * response code, error and body they end with. Most tests go through RunToCompletion, which begins
 * a request and pumps WebRequestSystem::Update on the test's thread until the completion callback
 * has run. Tests that must catch an exchange halfway hold the server's handler at a gate and poll
 * the request instead. Requests, handlers and operations are reference counted, so a test releases
 * what it creates once it has read the results.
 */
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Network/WebRequest/QuorlWebRequest.h"
#include "Runtime/Network/WebRequest/QuorlWebRequestAsyncOperation.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"
#include "Runtime/Network/WebRequest/WebRequestError.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/LoopbackHttpServer.h"

namespace
{
// Filled by RecordCompletion. The thread id lets a test prove that the completion ran on the
// thread that pumps Update and not on a worker.
struct CompletionRecord
{
    std::thread::id thread;
    bool ran = false;
};

// The operation gets no target object, so this callback has nothing to do; the record is written
// by the other callback, which receives just the user data.
void IgnoreTarget(Object*, void*) {}

void RecordCompletion(void* userData)
{
    auto* record = static_cast<CompletionRecord*>(userData);
    record->thread = std::this_thread::get_id();
    record->ran = true;
}

class QuorlWebRequestTest : public ::testing::Test
{
protected:
    // The order matters to every test here: the system has to be initialized before any request is
    // created, since Create returns null without it.
    void SetUp() override
    {
        WebRequestSystem::Initialize();
        WebRequestSystem::CreateJobQueue();
    }
    // Runs before the fixture's members are destroyed, so the server is still there while the
    // system shuts down.
    void TearDown() override { WebRequestSystem::Shutdown(); }

    // Takes over the caller's reference to the download handler: after the release here the
    // request's own reference keeps it alive, so a test reads it through Body before releasing the
    // request. A test that needs the handler for longer must attach it itself.
    QuorlWebRequest* NewRequest(const std::string& path, DownloadHandler* download = nullptr)
    {
        QuorlWebRequest* request = QuorlWebRequest::Create();
        EXPECT_EQ(request->SetUrl(server.URL(path)), 0);
        if (download != nullptr)
        {
            request->SetDownloadHandler(download);
            download->Release();
        }
        return request;
    }

    // Begins the request with an operation attached and runs the main thread's part of the
    // frame until the operation's completion has run here.
    CompletionRecord RunToCompletion(QuorlWebRequest* request)
    {
        CompletionRecord record;
        QuorlWebRequestAsyncOperation* operation = QUORL_NEW(QuorlWebRequestAsyncOperation, kMemWebRequest, request);
        // The callback and the operation are in place before Begin, so even an exchange that ends
        // at once cannot finish unnoticed.
        operation->SetCompletionCallback(&IgnoreTarget, nullptr, &record, &RecordCompletion);
        request->SetAsyncOperation(operation);
        EXPECT_EQ(request->Begin(), 0);
        // The bound turns a completion that never comes into a failed expectation instead of a
        // hanging test run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!record.ran && std::chrono::steady_clock::now() < deadline)
        {
            // The completion runs inside this call, on this thread; a loop that merely waited
            // would never see the record change.
            WebRequestSystem::Update();
            std::this_thread::yield();
        }
        EXPECT_TRUE(record.ran);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
        operation->Release();
        return record;
    }

    // Needs a request with a download handler. The length is passed along because the data is raw
    // bytes, which may hold a NUL and need not end in one.
    static std::string Body(QuorlWebRequest* request)
    {
        DownloadHandler* handler = request->GetDownloadHandler();
        return std::string(reinterpret_cast<const char*>(handler->GetData()), handler->GetDataSize());
    }

    LoopbackHttpServer server;
};

TEST_F(QuorlWebRequestTest, GetCompletesOnTheMainThreadWithTheVersionHeaderSent)
{
    // Written by the handler on a server thread and read after the request has completed, so the
    // two accesses do not overlap.
    std::string versionSeen;
    server.Server().Get("/thousand", [&](const httplib::Request& request, httplib::Response& response) {
        versionSeen = request.get_header_value("X-Quorl-Version");
        response.set_content(std::string(1000, 'q'), "application/octet-stream");
    });
    QuorlWebRequest* request = NewRequest("/thousand", QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest));
    // Before Begin both the response code and the download progress read -1, which keeps "not
    // started" apart from a progress of 0.
    EXPECT_EQ(request->GetResponseCode(), -1);
    EXPECT_FLOAT_EQ(request->GetDownloadProgress(), -1.0f);
    const CompletionRecord completion = RunToCompletion(request);
    EXPECT_EQ(completion.thread, std::this_thread::get_id());
    EXPECT_EQ(request->GetState(), kWebRequestDone);
    EXPECT_EQ(request->GetResponseCode(), 200);
    EXPECT_EQ(versionSeen, "5.4.0b21");
    EXPECT_EQ(Body(request), std::string(1000, 'q'));
    EXPECT_EQ(request->GetDownloadedBytes(), 1000u);
    // The lookup ignores case, so the lower-case name finds the header however the server spelled
    // it.
    EXPECT_EQ(*request->GetResponseHeader("content-length"), "1000");
    EXPECT_FLOAT_EQ(request->GetDownloadProgress(), 1.0f);
    // Upload progress ends at 1 even though this GET has no upload handler.
    EXPECT_FLOAT_EQ(request->GetUploadProgress(), 1.0f);
    // A finished request stays closed to changes: the setters and a second Begin each return an
    // error code, and the request cannot be sent again.
    EXPECT_EQ(request->SetUrl("http://elsewhere/"), kWebErrorCannotModifyRequest);
    EXPECT_EQ(request->SetRequestHeader("X-Late", "1"), kWebErrorCannotModifyRequest);
    EXPECT_EQ(request->Begin(), kWebErrorAlreadySent);
    request->Release();
}

TEST_F(QuorlWebRequestTest, RedirectsFollowTheStatusRules)
{
    // Atomic because the handlers run on the server's threads while the test reads the count from
    // its own.
    std::atomic<int> finalPosts { 0 };
    server.Server().Get("/found", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/target", 302); });
    server.Server().Post("/see-other", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/target", 303); });
    server.Server().Post("/temporary", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/target", 307); });
    server.Server().Get("/no-location", [](const httplib::Request&, httplib::Response& response) { response.status = 302; });
    server.Server().Get("/to-file", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("file:///etc/passwd", 302); });
    // The server does not read a GET's body: the length it was told shows that it was sent.
    server.Server().Get("/target", [&](const httplib::Request& request, httplib::Response& response) {
        // A plain GET has no Content-Length, so the reply is "GET " with nothing behind it; a GET
        // that still carries the 7 bytes of "payload" is answered with "GET 7".
        response.set_content("GET " + request.get_header_value("Content-Length"), "text/plain");
    });
    server.Server().Post("/target", [&](const httplib::Request& request, httplib::Response& response) {
        ++finalPosts;
        response.set_content("POST " + request.body, "text/plain");
    });
    struct Case
    {
        const char* path;
        int32_t method;
        int32_t limit;
        WebRequestState state;
        int32_t error;
        const char* body;
    };
    // A 303 turns the POST into a GET but still sends the upload, hence "GET 7", while a 307
    // repeats the POST with its body. A limit of 0 fails on the first redirect and -1 lets it
    // through. A redirect without a Location, or to a file URL, fails the request with its own
    // error.
    const Case cases[] = {
        { "/found", kWebRequestGET, 32, kWebRequestDone, 0, "GET " },
        { "/see-other", kWebRequestPOST, 32, kWebRequestDone, 0, "GET 7" },
        { "/temporary", kWebRequestPOST, 32, kWebRequestDone, 0, "POST payload" },
        { "/found", kWebRequestGET, 0, kWebRequestFailed, kWebErrorRedirectLimitExceeded, "" },
        { "/found", kWebRequestGET, -1, kWebRequestDone, 0, "GET " },
        { "/no-location", kWebRequestGET, 32, kWebRequestFailed, kWebErrorInvalidRedirect, "" },
        { "/to-file", kWebRequestGET, 32, kWebRequestFailed, kWebErrorUnsupportedProtocol, "" },
    };
    for (const Case& c : cases)
    {
        QuorlWebRequest* request = NewRequest(c.path, QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest));
        request->SetMethod(c.method);
        request->SetRedirectLimit(c.limit);
        if (c.method == kWebRequestPOST)
        {
            UploadHandlerRaw* upload = QUORL_NEW(UploadHandlerRaw, kMemWebRequest, "payload", 7);
            request->SetUploadHandler(upload);
            upload->Release();
        }
        RunToCompletion(request);
        EXPECT_EQ(request->GetState(), c.state) << c.path << " limit " << c.limit;
        EXPECT_EQ(request->GetError(), c.error) << c.path << " limit " << c.limit;
        // Failed rows are judged by state and error alone; their body column is not compared.
        if (c.state == kWebRequestDone)
        {
            EXPECT_EQ(Body(request), c.body) << c.path;
        }
        request->Release();
    }
    // Of all the rows, only the 307 may reach the target as a POST. A 303 that kept its method
    // would raise this to 2.
    EXPECT_EQ(finalPosts.load(), 1);
}

// Done means that the exchange ended, not that it succeeded: a 404 and a refused connection both
// end in kWebRequestDone with error details in the response code. Failed is the state for redirect
// errors and aborts.
TEST_F(QuorlWebRequestTest, HttpErrorsAndConnectionFailuresAreDoneWithTheirCodes)
{
    server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("not here", "text/plain");
    });
    QuorlWebRequest* missing = NewRequest("/missing", QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest));
    RunToCompletion(missing);
    EXPECT_EQ(missing->GetState(), kWebRequestDone);
    EXPECT_EQ(missing->GetResponseCode(), 404);
    EXPECT_EQ(Body(missing), "not here");
    missing->Release();

    int closedPort = 0;
    {
        // The inner server exists just long enough to be given a port. Once the scope closes
        // nothing listens there, so the next connection is refused.
        LoopbackHttpServer closed;
        closedPort = closed.Port();
    }
    QuorlWebRequest* refused = QuorlWebRequest::Create();
    refused->SetUrl("http://127.0.0.1:" + std::to_string(closedPort) + "/");
    RunToCompletion(refused);
    EXPECT_EQ(refused->GetState(), kWebRequestDone);
    // A connection failure is reported through the response code as a negative number, outside the
    // range of HTTP statuses.
    EXPECT_EQ(refused->GetResponseCode(), -1004);
    refused->Release();
}

TEST_F(QuorlWebRequestTest, UploadsArriveIntactWithTheirContentType)
{
    std::string received;
    std::string contentType;
    server.Server().Put("/store", [&](const httplib::Request& request, httplib::Response& response) {
        received = request.body;
        contentType = request.get_header_value("Content-Type");
        response.set_content("stored", "text/plain");
    });
    // One mebibyte, enough that the body has to travel in many pieces.
    std::string body(1 << 20, '\0');
    // The bytes run 1, 14, 27 and so on. As 13 is odd, the pattern goes through all 256 values
    // before it repeats, so NUL bytes are covered and a lost or shifted piece shows up in the
    // comparison.
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 13 + 1);
    QuorlWebRequest* request = NewRequest("/store");
    request->SetMethod(kWebRequestPUT);
    UploadHandlerRaw* upload = QUORL_NEW(UploadHandlerRaw, kMemWebRequest, body.data(), body.size());
    upload->SetContentType("application/x-test");
    request->SetUploadHandler(upload);
    upload->Release();
    RunToCompletion(request);
    EXPECT_EQ(request->GetResponseCode(), 200);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of a mebibyte each.
    EXPECT_TRUE(received == body);
    EXPECT_EQ(contentType, "application/x-test");
    EXPECT_EQ(request->GetUploadedBytes(), body.size());
    request->Release();

    QuorlWebRequest* empty = NewRequest("/store");
    empty->SetMethod(kWebRequestPUT);
    // An upload handler without data is not the same as no handler: the request fails with
    // kWebErrorAborted instead of sending an empty body.
    UploadHandlerRaw* nothing = QUORL_NEW(UploadHandlerRaw, kMemWebRequest);
    empty->SetUploadHandler(nothing);
    nothing->Release();
    RunToCompletion(empty);
    EXPECT_EQ(empty->GetState(), kWebRequestFailed);
    EXPECT_EQ(empty->GetError(), kWebErrorAborted);
    empty->Release();
}

namespace
{
// The request a console print aborts: the warning of a redirect to a GET without a download
// handler is printed between two sends, while the redirect's connection still exists.
std::atomic<QuorlWebRequest*> s_RequestAbortedByPrint{nullptr};

// Called for each console print while it is installed, so it has to pick out the redirect warning
// by its text. The abort then happens inside the print, which is what places it exactly between
// the two sends.
int AbortRequestOnRedirectWarning(int, const char* format, va_list args)
{
    char text[512];
    // Cuts the text at 511 characters; the phrase searched for has to lie within them.
    std::vsnprintf(text, sizeof(text), format, args);
    if (std::strstr(text, "expects a GET") != nullptr)
    {
        if (QuorlWebRequest* request = s_RequestAbortedByPrint.load())
            request->Abort();
    }
    return 0;
}
}

// An abort acts only on a request whose exchange has a connection: before Begin it changes
// nothing; seen between the sends of a redirect chain it ends the request before the next send.
TEST_F(QuorlWebRequestTest, AnAbortBeforeASendEndsTheRequestWithoutReachingTheNextURL)
{
    std::atomic<int> endArrivals{0};
    server.Server().Get("/end", [&](const httplib::Request&, httplib::Response& response) {
        ++endArrivals;
        response.set_content("end", "text/plain");
    });
    server.Server().Get("/hop", [&](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", server.URL("/end"));
    });

    // The early abort is forgotten: the request still reaches the target once, and that single
    // arrival is the count the second half starts from.
    QuorlWebRequest* early = NewRequest("/end", QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest));
    early->Abort();
    RunToCompletion(early);
    EXPECT_EQ(early->GetState(), kWebRequestDone);
    EXPECT_EQ(early->GetResponseCode(), 200);
    EXPECT_EQ(endArrivals.load(), 1);
    early->Release();

    // Has no download handler on purpose: with one, the redirect would print no warning and the
    // hook would never abort.
    QuorlWebRequest* chained = NewRequest("/hop");
    // The pointer is set before the hook goes in and cleared after it is taken out, and the
    // request is released last, so the hook cannot meet a released request.
    s_RequestAbortedByPrint = chained;
    SetConsolePrintHook(&AbortRequestOnRedirectWarning);
    RunToCompletion(chained);
    SetConsolePrintHook(nullptr);
    s_RequestAbortedByPrint = nullptr;
    EXPECT_EQ(chained->GetState(), kWebRequestFailed);
    EXPECT_EQ(chained->GetError(), kWebErrorAborted);
    EXPECT_EQ(chained->GetResponseCode(), 0) << "the last record is that of the send that never went out";
    EXPECT_EQ(endArrivals.load(), 1) << "the redirect's target was never asked for";
    chained->Release();
}

// A redirect's warning names its target without the user and password the Location carries.
TEST_F(QuorlWebRequestTest, ARedirectWarningLeavesOutTheTargetsCredentials)
{
    const std::string end = server.URL("/end");
    // Puts the user and password between the scheme and the host, so the redirect leads to the
    // same server and the request can complete.
    const std::string target = "http://user:secret@" + end.substr(std::string("http://").size());
    server.Server().Get("/end", [](const httplib::Request&, httplib::Response& response) { response.set_content("end", "text/plain"); });
    server.Server().Post("/see-other", [&](const httplib::Request&, httplib::Response& response) {
        response.status = 303;
        response.set_header("Location", target);
    });
    QuorlWebRequest* request = NewRequest("/see-other");
    request->SetMethod(kWebRequestPOST);
    UploadHandlerRaw* upload = QUORL_NEW(UploadHandlerRaw, kMemWebRequest, "form", 4);
    request->SetUploadHandler(upload);
    upload->Release();
    // Has to exist before the request runs, or the warning would be printed before anything is
    // captured.
    ConsoleCapture console;
    RunToCompletion(request);
    bool warned = false;
    for (const std::string& text : console.Texts())
    {
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
        // Looks for the whole phrase with the bare URL. Without this check the test would also
        // pass if no warning were printed at all.
        warned = warned || text.find("Redirect to " + end + " expects a GET") != std::string::npos;
    }
    EXPECT_TRUE(warned);
    request->Release();
}

// Unlike an abort between two sends, which fails the request, an abort after the final response
// has begun leaves it Done with the status already received.
TEST_F(QuorlWebRequestTest, AbortDuringTheFinalResponseEndsDone)
{
    TestGate& firstChunkSent = server.MakeGate();
    TestGate& release = server.MakeGate();
    server.Server().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            // The provider is called again for each further piece: the first call sends five bytes
            // and returns, the next one blocks and so keeps the response unfinished.
            if (offset == 0)
            {
                sink.write("start", 5);
                firstChunkSent.Open();
                return true;
            }
            release.Wait();
            sink.done();
            return true;
        });
    });
    QuorlWebRequest* request = NewRequest("/slow", QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest));
    QuorlWebRequestAsyncOperation* operation = QUORL_NEW(QuorlWebRequestAsyncOperation, kMemWebRequest, request);
    request->SetAsyncOperation(operation);
    ASSERT_EQ(request->Begin(), 0);
    ASSERT_TRUE(firstChunkSent.Wait());
    // The response may still be on its way to the connection: wait until the record has it.
    while (request->GetDownloadedBytes() == 0)
        std::this_thread::yield();
    // At least one byte is recorded by now, so the abort is sure to fall within the body of the
    // final response.
    request->Abort();
    // The server is still held here, so it must be the abort that ends the request. No Update is
    // pumped either: the operation turns done without it.
    while (!operation->IsDone())
        std::this_thread::yield();
    // Lets the blocked handler return, so that the server can stop at the end of the test.
    release.Open();
    EXPECT_EQ(request->GetState(), kWebRequestDone);
    EXPECT_EQ(request->GetResponseCode(), 200);
    operation->Release();
    request->Release();
}

// Counts requests reaching a handler; a test waits for a number of them.
class ArrivalCounter
{
public:
    // Called from several server threads at once, so the count changes under the mutex.
    void Arrive()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Count;
        m_Condition.notify_all();
    }
    // Returns false if the count is not reached within 20 seconds. The predicate is tested before
    // the first wait, so arrivals that came earlier are not missed.
    bool WaitFor(int count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Condition.wait_for(lock, std::chrono::seconds(20), [&] { return m_Count >= count; });
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Count;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    int m_Count = 0;
};

// With four processors the transfer worker allows 4 * 5 = 20 transfers, more than the 17 requests
// begun here; with three it would allow 15 and the sixteenth could not arrive.
TEST_F(QuorlWebRequestTest, SixteenExchangesRunAtOnceAndTheSeventeenthWaitsForAWorker)
{
    // The transfer worker runs five web transfers a processor at once: with fewer than four
    // processors (a two-core machine) its own limit would hold the exchanges back before the
    // request workers' does.
    SetProcessorCountOverride(4);
    struct ProcessorCountRestored
    {
        // A destructor, so the override is also lifted when an ASSERT leaves the test early;
        // otherwise it would carry over into later tests.
        ~ProcessorCountRestored() { SetProcessorCountOverride(0); }
    } restored;
    ArrivalCounter arrivals;
    TestGate& release = server.MakeGate();
    server.Server().Get("/held", [&](const httplib::Request&, httplib::Response& response) {
        arrivals.Arrive();
        release.Wait();
        response.set_content("ok", "text/plain");
    });
    std::vector<QuorlWebRequest*> requests;
    for (int i = 0; i < 17; ++i)
    {
        requests.push_back(NewRequest("/held"));
        ASSERT_EQ(requests.back()->Begin(), 0);
    }
    EXPECT_TRUE(arrivals.WaitFor(16));
    // The sixteen handlers are all held at the gate, so no worker is free and the seventeenth
    // request cannot have arrived, though its state already reads in progress.
    EXPECT_EQ(arrivals.Count(), 16);
    EXPECT_EQ(requests.back()->GetState(), kWebRequestInProgress);
    release.Open();
    for (QuorlWebRequest* request : requests)
    {
        // No operation is attached and Update is not called: a request reaches its end on the
        // workers alone.
        while (!request->IsDone())
            std::this_thread::yield();
        EXPECT_EQ(request->GetResponseCode(), 200);
        request->Release();
    }
    EXPECT_EQ(arrivals.Count(), 17);
}

TEST_F(QuorlWebRequestTest, AReleasedRequestRunsToItsEnd)
{
    TestGate& release = server.MakeGate();
    server.Server().Get("/later", [&](const httplib::Request&, httplib::Response& response) {
        release.Wait();
        response.set_content("finished anyway", "text/plain");
    });
    DownloadHandlerBuffer* buffer = QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest);
    QuorlWebRequest* request = NewRequest("/later");
    // Attached here and not through NewRequest, which would give away the reference that the test
    // needs to read the buffer later.
    request->SetDownloadHandler(buffer);
    ASSERT_EQ(request->Begin(), 0);
    // Drops the test's reference while the exchange is held. From here on the request must not be
    // touched, so the end is observed through the buffer.
    request->Release();
    release.Open();
    while (!buffer->IsDone())
        std::this_thread::yield();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetDataSize()), "finished anyway");
    buffer->Release();
}

TEST_F(QuorlWebRequestTest, CreationNeedsTheSystem)
{
    WebRequestSystem::Shutdown();
    EXPECT_EQ(QuorlWebRequest::Create(), nullptr);
    // Brings the system back up so that TearDown finds it in the state that SetUp left.
    WebRequestSystem::Initialize();
    WebRequestSystem::CreateJobQueue();
}
}
