/*
 * Tests script filters as the mixer runs them, along with the buffer cache that supplies their
 * managed arrays. A playing test takes a speaker from the shared level, plays it, steps a frame
 * and mixes blocks on another thread, then compares the last left sample and the filter's static
 * call record. Speakers and records outlive a single test, so sources are stopped or silenced at
 * the end and counts are mostly compared with an earlier reading. One further test restarts the
 * sound system to see that a filter's bypass still follows its enabled state.
 */
#include <gtest/gtest.h>

#include "AudioScriptWorld.h"
#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/System.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioScriptBufferCache.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGlue.h"

using namespace audioscripts;

namespace
{
// Gives the address of the first element, with no bounds checking on what is indexed from it;
// callers check the array's length first.
float* FloatsOf(ManagedArrayPtr array) { return static_cast<float*>(ManagedArrayElementAddress(array, 0, sizeof(float))); }

bool BypassOf(AudioKit::DSP* dsp)
{
    bool bypass = false;
    dsp->getBypass(&bypass);
    return bypass;
}
}

TEST(AudioScriptFilters, AScriptFilterHalvesItsSourceOffTheMainThreadAndADisabledOneIsNotCalled)
{
    GameObject& speaker = FindSpeaker("Halving Speaker");
    MonoBehaviour& filter = FilterOf(speaker);
    // Disabled first to measure the source's plain level. The clip's level is constant, so blocks
    // mixed at different times can be compared.
    filter.SetEnabled(false);
    SourceOf(speaker).Play(0.0);
    StepFrame();
    const int32_t callsBefore = HalvingFilter::calls.count.load();
    const std::vector<float> plain = RenderBlocksOnAnotherThread(4);
    EXPECT_EQ(HalvingFilter::calls.count.load(), callsBefore);
    // At silence the halving check below would hold without any filter, as half of 0 is 0.
    ASSERT_GT(plain.back(), 0.01f);

    filter.SetEnabled(true);
    StepFrame();
    const std::vector<float> halved = RenderBlocksOnAnotherThread(4);
    const AudioKit::System& system = *GetAudioManager().GetFMODSystem();
    // One call for each of the four blocks.
    EXPECT_EQ(HalvingFilter::calls.count.load(), callsBefore + 4);
    EXPECT_TRUE(HalvingFilter::calls.offMainThread.load());
    EXPECT_EQ(HalvingFilter::calls.channels.load(), system.OutputChannels());
    // The length counts floats over all channels: a block of 1024 frames in stereo gives 2048.
    EXPECT_EQ(HalvingFilter::calls.length.load(), static_cast<int32_t>(system.BlockLength()) * system.OutputChannels());
    EXPECT_NEAR(halved.back(), plain.back() * 0.5f, 1e-5f);
    SourceOf(speaker).Stop(true);
    StepFrame();
}

TEST(AudioScriptFilters, AManagedExceptionLeavesItsBlockUnwrittenAndIsLogged)
{
    GameObject& speaker = FindSpeaker("Throwing Speaker");
    SourceOf(speaker).Play(0.0);
    StepFrame();
    AudioLogCapture log;
    // Mixed alone because the filter succeeds only on its first call; the three blocks after it
    // all raise.
    const float firstLevel = RenderBlocksOnAnotherThread(1).back();
    const float laterLevel = RenderBlocksOnAnotherThread(3).back();
    // An absolute count: the record is static and not reset here, so this needs the throwing
    // filter not to have run before in the process.
    EXPECT_EQ(ThrowingFilter::calls.count.load(), 4);
    // This is the halved level, and the raising blocks are expected to match it. If 0.4 reached
    // the filter, both readings would be 0.2, not the unfiltered 0.4 and not 1.
    EXPECT_GT(firstLevel, 0.01f);
    // The raising blocks set every sample to 1; none of that reached the mix.
    EXPECT_NEAR(laterLevel, firstLevel, 1e-5f);
    // Each raising block: logged against the filter, and reported to the runtime as unhandled.
    EXPECT_EQ(log.CountContaining("Unhandled Exception: System.InvalidOperationException: the filter failed"), 3);
    // Six because the three "Unhandled Exception" lines contain this text too, beside the three
    // logged against the filter.
    EXPECT_EQ(log.CountContaining("the filter failed"), 6);
    SourceOf(speaker).Stop(true);
    StepFrame();
}

TEST(AudioScriptFilters, TheCacheIsSizedAtStartUpAndReusesItsArrayOnlyForItsOwnLength)
{
    AudioScriptBufferCache* cache = GetAudioManager().FindScriptBufferCache();
    ASSERT_NE(cache, nullptr);
    AudioKit::System& system = *GetAudioManager().GetFMODSystem();
    int outputChannels = 0;
    int inputChannels = 0;
    system.getSoftwareFormat(nullptr, nullptr, &outputChannels, &inputChannels, nullptr, nullptr);
    // Sized for the wider of output and input: 1024 frames with 2 output channels and 1 input
    // channel need 2048 floats.
    EXPECT_EQ(cache->GetFilterLength(), static_cast<int32_t>(system.BlockLength()) * std::max(outputChannels, inputChannels));
    EXPECT_EQ(GetManagedArrayLength(cache->GetPCMArray(AudioScriptBufferCache::kPCMArrayLength)), AudioScriptBufferCache::kPCMArrayLength);

    // Held to the end of the test, over every resize, read and write of the filter array.
    ScopedMutexLock lock(cache->GetFilterLock());
    // Fixes the size at 1024 * 2 = 2048 whatever the system's block length, so the lengths below
    // are known to match or miss it.
    cache->RefreshFor(1024, 2, 2);
    ManagedArrayPtr stereo = cache->GetFilterArray(2048);
    ASSERT_EQ(GetManagedArrayLength(stereo), 2048);
    EXPECT_EQ(cache->GetFilterArray(2048), stereo);
    for (int i = 0; i < 2048; ++i)
        FloatsOf(stereo)[i] = static_cast<float>(i);

    struct Case
    {
        int32_t length;
        int32_t kept;
    };
    // Another length gives a separate array that starts with as much of the cached one as fits. At
    // 1000, element 999 holds 999; at 3000, element 2047 holds 2047 and element 2048 is 0. The
    // second case also shows that the 1000-long array did not replace the cached one, or only 1000
    // elements would have carried over.
    for (const Case& other : {Case {1000, 1000}, Case {3000, 2048}})
    {
        ManagedArrayPtr fresh = cache->GetFilterArray(other.length);
        ASSERT_NE(fresh, stereo);
        ASSERT_EQ(GetManagedArrayLength(fresh), other.length);
        EXPECT_EQ(FloatsOf(fresh)[other.kept - 1], static_cast<float>(other.kept - 1)) << other.length;
        if (other.kept < other.length)
        {
            EXPECT_EQ(FloatsOf(fresh)[other.kept], 0.0f);
        }
    }
    cache->Refresh();
}

TEST(AudioScriptFilters, AFiltersBypassOutlivesASoundSystemRestart)
{
    GameObject& speaker = FindSpeaker("Halving Speaker");
    MonoBehaviour& filter = FilterOf(speaker);
    // True comes last, which leaves the shared filter enabled.
    for (bool enabled : {false, true})
    {
        filter.SetEnabled(enabled);
        ASSERT_NE(filter.GetAudioFilterDSP(), nullptr);
        GetAudioManager().RestartSoundSystem();
        // Asked for again after the restart; a DSP pointer obtained before it must not be used.
        // The new DSP has to take its bypass from the enabled state, so a disabled filter reads
        // true.
        AudioKit::DSP* dsp = filter.GetOrCreateAudioFilterDSP();
        ASSERT_NE(dsp, nullptr);
        EXPECT_EQ(BypassOf(dsp), !enabled) << enabled;
    }
}

TEST(AudioScriptFilters, AClipLessSourcePlaysItsScriptFilterUntilTheFiltersDSPIsReleased)
{
    GameObject& speaker = FindSpeaker("Generating Speaker");
    AudioSource& source = SourceOf(speaker);
    MonoBehaviour& filter = FilterOf(speaker);
    source.Play(0.0);
    StepFrame();
    ASSERT_TRUE(source.IsPlaying());
    const int32_t callsBefore = GeneratingFilter::calls.count.load();
    EXPECT_GT(RenderBlocksOnAnotherThread(2).back(), 0.01f);
    EXPECT_GT(GeneratingFilter::calls.count.load(), callsBefore);

    // With no clip, the filter's DSP is all the source has to play, so releasing it ends playback
    // without a call to Stop.
    filter.GetAudioCustomFilter()->ReleaseDSP();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(filter.GetAudioFilterDSP(), nullptr);
    StepFrame();
    const int32_t callsAfter = GeneratingFilter::calls.count.load();
    EXPECT_EQ(RenderBlocksOnAnotherThread(2).back(), 0.0f);
    EXPECT_EQ(GeneratingFilter::calls.count.load(), callsAfter);
}
