#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "Platform/AudioKit/ToolMadeSounds.h"
#include "HeldBackDownloadServer.h"
#include "SourceTestSupport.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "Runtime/Network/WebRequest/WWWAudio.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "TestSupport/PollUntil.h"

namespace
{
// The test owns the WWW and polls it, as scripts do.
template<class Condition>
bool PollDownloadUntil(Condition condition)
{
    return PollUntil(condition, std::chrono::seconds(20));
}
}

// A real download from a loopback server: the clip opens on the first part, plays what arrived
// while the rest is held back, then plays on once it came, as the reference decoder decodes it.
TEST_F(SourceTest, AClipStreamsAnMP3FromTheLoopbackServerAsItArrives)
{
    audiokit_test::ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("tone.wav", 2.0));
    ASSERT_TRUE(tools.Run("lame --quiet -b 128 tone.wav tone.mp3"));
    ASSERT_TRUE(tools.Run("lame --quiet --decode tone.mp3 reference.wav"));
    const std::vector<float> reference = tools.ReadWithSox("reference.wav");
    const std::vector<unsigned char> mp3 = tools.ReadBytes("tone.mp3");
    constexpr size_t kFirstPart = 8192;
    ASSERT_GT(mp3.size(), 2 * kFirstPart);

    HeldBackDownloadServer server(mp3, kFirstPart);

    WWW* www = WWW::Create(server.URL("tone.mp3").c_str(), nullptr, 0, {});
    ASSERT_TRUE(PollDownloadUntil([www] { return www->GetSize() >= kFirstPart; }));
    AudioClip* clip = static_cast<AudioClip*>(CreateAudioClipFromWWW(m_Module, *www, true, false, 0));
    ASSERT_NE(nullptr, clip);
    ASSERT_TRUE(clip->GetSound().IsStream());
    AudioSource& source = MakeSource(clip);
    source.Play(0.0);
    FrameUpdate();
    // The first part holds about half a second: ten blocks play from it alone.
    std::vector<float> played = RenderLeft(10 * Kit().BlockLength());
    server.ReleaseRest();
    ASSERT_TRUE(PollDownloadUntil([www] { return www->IsDone(); }));
    const std::vector<float> later = RenderLeft(static_cast<unsigned int>(reference.size()));
    played.insert(played.end(), later.begin(), later.end());
    float largest = 0.0f;
    for (size_t i = 0; i < reference.size(); ++i)
        largest = std::max(largest, std::fabs(played[i] - reference[i]));
    EXPECT_LT(largest, 1e-3f);

    source.Stop(true);
    DestroyObjectByInstanceID(clip->GetInstanceID());
    FrameUpdate();
    www->Release();
}
