/*
 * Checks that a coroutine waiting on a WWW continues once, in a frame after the download has
 * ended, and that its cleanup runs once too. The frame harness drives the frames by hand and the
 * server's gate decides when the download may finish.
 */
#include <gtest/gtest.h>
#include <thread>

#include "Runtime/Network/WebRequest/WWW.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Fixtures/FrameHarness.h"
#include "Runtime/Objects/Fixtures/FrameTestEnvironment.h"
#include "TestSupport/LoopbackHttpServer.h"

namespace
{
struct CoroutineProbe
{
    int continued = 0;
    int cleanedUp = 0;
};

void ContinueProbe(Object*, void* userData)
{
    ++static_cast<CoroutineProbe*>(userData)->continued;
}

void CleanUpProbe(void* userData)
{
    ++static_cast<CoroutineProbe*>(userData)->cleanedUp;
}

class WWWCoroutineTest : public frametest::FrameHarness
{
protected:
    void SetUp() override
    {
        FrameHarness::SetUp();
        target = Object::Produce(kClassIDEditorExtension, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
        RunStartFrames();
    }
    // The target is freed while the harness is still up, the reverse of the order in SetUp.
    void TearDown() override
    {
        Object::DestroyAndFree(target);
        FrameHarness::TearDown();
    }

    Object* target = nullptr;
    LoopbackHttpServer server;
};

TEST_F(WWWCoroutineTest, TheCoroutineContinuesOnceTheDownloadIsDone)
{
    TestGate& release = server.MakeGate();
    server.Server().Get("/wait", [&](const httplib::Request&, httplib::Response& response) {
        release.Wait();
        response.set_content("here", "text/plain");
    });
    CoroutineProbe probe;
    WWW* www = WWW::Create(server.URL("/wait").c_str(), nullptr, 0, {});
    WWW::WaitInCoroutine(www, &ContinueProbe, target, &probe, &CleanUpProbe);
    // The server still holds the reply, so neither frame may continue the coroutine.
    RunFrame();
    RunFrame();
    EXPECT_EQ(probe.continued, 0);
    release.Open();
    www->BlockUntilDone();
    while (!www->IsDone())
        std::this_thread::yield();
    // The download being done is not enough; the coroutine continues when a frame runs.
    RunFrame();
    EXPECT_EQ(probe.continued, 1);
    EXPECT_EQ(probe.cleanedUp, 1);
    RunFrame();
    EXPECT_EQ(probe.continued, 1);
    www->Release();
}
}
