/*
 * Drives WWW objects against a loopback server: method and headers sent, redirects, error text,
 * cancelling and reference counting. Nothing pumps a frame or an update here; the tests poll
 * IsDone, or hold the server at a gate to act on a download that is still running.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "Runtime/Network/WebRequest/WWW.h"
#include "TestSupport/LoopbackHttpServer.h"

namespace
{
// The owner of a WWW polls it; the bound turns a fault into a failure.
bool PollUntilDone(WWW& www)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!www.IsDone())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

std::string DataOf(const WWW& www)
{
    return std::string(reinterpret_cast<const char*>(www.GetData()), www.GetSize());
}

class WWWTest : public ::testing::Test
{
protected:
    // "/endless" sends one chunk, opens firstChunk and then holds until release opens.
    void ServeEndless()
    {
        // The provider sends its chunk, then blocks, and returns false once released, which ends
        // the response. A test using it must therefore open release before it finishes.
        server.Server().Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                sink.write("more", 4);
                firstChunk.Open();
                release.Wait();
                return false;
            });
        });
    }

    LoopbackHttpServer server;
    // Both gates come from the server, so it has to be declared above them: members are
    // initialized in that order.
    TestGate& firstChunk = server.MakeGate();
    TestGate& release = server.MakeGate();
};

TEST_F(WWWTest, AnEmptyBodyGetsAndABodyPostsWithTheVersionHeader)
{
    std::string seen;
    auto handler = [&](const httplib::Request& request, httplib::Response& response) {
        seen = request.method + " " + request.get_header_value("X-Quorl-Version") + " " + request.get_header_value("X-Extra") + " " + request.body;
        response.set_content("reply", "text/plain");
    };
    server.Server().Get("/echo", handler);
    server.Server().Post("/echo", handler);

    // A body of length 0 makes this a GET; the 7 bytes of "field=1" below make a POST.
    WWW* get = WWW::Create(server.URL("/echo").c_str(), "", 0, { { "X-Extra", "1" } });
    ASSERT_TRUE(PollUntilDone(*get));
    EXPECT_EQ(seen, "GET 5.4.0b21 1 ");
    EXPECT_EQ(DataOf(*get), "reply");
    EXPECT_EQ(get->GetError(), "");
    EXPECT_DOUBLE_EQ(get->GetRemainingTime(), 0.0);
    EXPECT_FLOAT_EQ(get->GetProgress(), 1.0f);
    EXPECT_FLOAT_EQ(get->GetUploadProgress(), 1.0f);
    EXPECT_NE(get->GetResponseHeaderText().find("Content-Length: 5\r\n"), std::string::npos);
    get->Release();

    WWW* post = WWW::Create(server.URL("/echo").c_str(), "field=1", 7, {});
    ASSERT_TRUE(PollUntilDone(*post));
    // The two spaces surround the empty value of X-Extra, which this request does not send.
    EXPECT_EQ(seen, "POST 5.4.0b21  field=1");
    post->Release();
}

TEST_F(WWWTest, RedirectsAreFollowedAndErrorsKeepTheData)
{
    server.Server().Get("/old", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/gone", 301); });
    server.Server().Get("/gone", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("nothing here", "text/plain");
    });
    WWW* www = WWW::Create(server.URL("/old").c_str(), nullptr, 0, {});
    ASSERT_TRUE(PollUntilDone(*www));
    // The 301 is followed to a page that answers 404: the error is set, yet the body stays
    // readable and the download counts as complete.
    EXPECT_EQ(www->GetError(), "not found");
    EXPECT_EQ(DataOf(*www), "nothing here");
    EXPECT_TRUE(www->IsDownloadComplete());
    www->Release();
}

TEST_F(WWWTest, ReleasingTheLastReferenceCancelsARunningDownload)
{
    ServeEndless();
    WWW* www = WWW::Create(server.URL("/endless").c_str(), nullptr, 0, {});
    ASSERT_TRUE(firstChunk.Wait());
    EXPECT_FALSE(www->IsDone());
    // Two references now exist, so the first release leaves the download running. The second gives
    // up the last one and cancels it; the pointer must not be used after that.
    www->Retain();
    www->Release();
    EXPECT_FALSE(www->IsDone());
    www->Release();
    release.Open();
}

TEST_F(WWWTest, CancelMakesItDone)
{
    ServeEndless();
    WWW* www = WWW::Create(server.URL("/endless").c_str(), nullptr, 0, {});
    ASSERT_TRUE(firstChunk.Wait());
    // The chunk may still be on its way: cancelling needs the connection, which exists already.
    www->Cancel();
    // Holds while the server is still blocked at the gate, so it is the cancel and not the end of
    // the response that makes it done.
    EXPECT_TRUE(www->IsDone());
    release.Open();
    www->Release();
}
}
