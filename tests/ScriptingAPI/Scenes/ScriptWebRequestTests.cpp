/*
 * Runs a web request from a script coroutine against a local server and checks that the coroutine
 * resumes with the finished response. The exchange runs on a worker thread while the test steps
 * frames, so the two meet only through the loop that waits for the journal entry.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "TestSupport/LoopbackHttpServer.h"

using namespace scenetests;

TEST(ScriptScenesWebRequest, ACoroutineYieldingASentRequestResumesOnceItIsDone)
{
    LoopbackHttpServer server;
    server.Server().Get("/greeting", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("X-Greeting", "hello");
        response.set_content("hi there", "text/plain");
    });
    auto& runner = *ManagedScriptOf<scenescripts::CoroutineScript>("Runner");
    ClearJournal();
    runner.StartCoroutine(runner.FetchAndWait(ManagedText(server.URL("/greeting").c_str())));
    // The coroutine runs up to its first yield inside StartCoroutine, so the request is already
    // stored here.
    QuorlEngine::Networking::QuorlWebRequest* request = runner.request;
    ASSERT_NE(request, nullptr);

    // Frames run until the coroutine has resumed; the exchange runs on a web request worker.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool resumed = false;
    while (!resumed && std::chrono::steady_clock::now() < deadline)
    {
        StepFrame();
        // The entry is written after the yield, so seeing it proves the coroutine went on. The
        // 20-second deadline ends the wait if it never does.
        for (const std::string& event : EventsOf("Runner"))
            resumed = resumed || event == "FetchAndWait.1";
        std::this_thread::yield();
    }
    ASSERT_TRUE(resumed);
    EXPECT_TRUE(request->get_isDone());
    EXPECT_FALSE(request->get_isError());
    EXPECT_EQ(request->get_responseCode(), 200);
    EXPECT_EQ(Vaxo::StringToUtf8(request->GetResponseHeader(ManagedText("X-Greeting"))), "hello");
    EXPECT_EQ(Vaxo::StringToUtf8(request->get_downloadHandler()->get_text()), "hi there");
    request->Dispose();
    runner.request = nullptr;
}
