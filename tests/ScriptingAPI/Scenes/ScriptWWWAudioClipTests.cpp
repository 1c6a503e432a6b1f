#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ScriptSceneHarness.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/WWW.h"
#include "TestSupport/LoopbackHttpServer.h"
#include "tests/Platform/AudioKit/ToolMadeSounds.h"

using namespace scenetests;

namespace
{
// Frames run until the condition holds (bounded); the transfer runs on the connection thread.
template<class Condition>
bool StepFramesUntilWWWAudio(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
    {
        StepFrame();
        std::this_thread::yield();
    }
    return condition();
}
}

// A WWW's sound becomes one clip, made over the download: the clip streamed while the body arrives
// is the same object on every later ask. A format the platform cannot stream gives no clip.
TEST(ScriptScenesWWWAudioClip, TheDownloadBecomesOneStreamedClipAndAnOggNone)
{
    audiokit_test::ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav", 1.0));
    ASSERT_TRUE(tools.Run("lame --quiet -b 128 sine.wav sine.mp3"));
    const std::vector<unsigned char> mp3 = tools.ReadBytes("sine.mp3");
    LoopbackHttpServer server;
    const std::string body(mp3.begin(), mp3.end());
    server.Server().Get("/sine.mp3", [&](const httplib::Request&, httplib::Response& response) { response.set_content(body, "audio/mpeg"); });
    server.Server().Get("/sine.ogg", [](const httplib::Request&, httplib::Response& response) { response.set_content("OggS", "audio/ogg"); });

    QuorlEngine::WWW* www = QuorlEngine::WWW::New(ManagedText(server.URL("/sine.mp3").c_str()));
    QuorlEngine::AudioClip* clip = www->GetAudioClip(false, true);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(www->get_audioClip(), clip) << "one clip per WWW";
    ASSERT_TRUE(StepFramesUntilWWWAudio([&] { return www->get_isDone(); }));
    EXPECT_EQ(www->GetAudioClip(false, false), clip) << "later asks, whatever their flags, give the first clip";

    QuorlEngine::WWW* ogg = QuorlEngine::WWW::New(ManagedText(server.URL("/sine.ogg").c_str()));
    EXPECT_EQ(ogg->GetAudioClip(false, true), nullptr);
    ogg->Dispose();
    www->Dispose();
}
