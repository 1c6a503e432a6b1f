/*
 * Calls the audio functions that scripts use, passing managed wrappers, and checks the effect on
 * the native source and clip. WrapperOf ties a managed object to a native one, the binding finds
 * its way back from it, and the result is read through another binding, from the source itself or
 * from the rendered samples. The first WrapperOf call also starts the managed runtime, so a test
 * that expects a managed exception has to call it first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SourceTestSupport.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Audio/AudioBindings.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace
{
struct BindingTestWrapper : VObject
{
    void* cachedPtr;
};

// A managed wrapper bound to the source, as scripts hold one.
ManagedObjectPtr WrapperOf(Object& object)
{
    // The static initialiser runs once: it starts the runtime and builds the class on the first
    // call, and later calls reuse the class.
    static VClass* wrapperClass = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        return Vaxo::Class<BindingTestWrapper>("AudioBindingTests.dll", "Tests", "Wrapper").Get();
    }();
    // A new managed object is made on each call, so two wrappers of one source are distinct
    // objects that reach the same source.
    return BindManagedWrapper(Vaxo::NewObject(wrapperClass), &object);
}
}

TEST_F(SourceTest, ScriptPlayWithADelayWarnsAndCountsTheDelayAt44100Hz)
{
    // 24000 frames at 48000 Hz last half a second.
    AudioClip& clip = MakeWavClip("script.wav", 48000, 24000);
    AudioSource& source = MakeSource(&clip);
    // The delay counts in 44100ths of a second, so 44100 is one second whatever the clip's own
    // rate.
    AudioBindings::Play(WrapperOf(source), 44100);
    EXPECT_TRUE(Logged("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!"));
    // A source waiting out its delay already counts as playing.
    EXPECT_TRUE(AudioBindings::GetIsPlaying(WrapperOf(source)));
    const uint64_t clock = GetAudioManager().GetDSPClock();
    FrameUpdate();
    // One second at any output rate: 48000 frames here.
    EXPECT_EQ(clock + 48000, clock + static_cast<uint64_t>(FirstNonZero(RenderLeft(60000))));
    EXPECT_TRUE(AudioBindings::GetIsPlaying(WrapperOf(source)));
    // The clip ends at frame 48000 + 24000 = 72000; with the 60000 rendered above this reaches
    // 84000, well past it.
    RenderLeft(24000);
    FrameUpdate();
    EXPECT_FALSE(AudioBindings::GetIsPlaying(WrapperOf(source)));
}

TEST_F(SourceTest, ScriptCallsOnNullTargetsWarnOrRaiseAsTheyMust)
{
    // Nothing is asserted here: an exception would fail the test by itself.
    AudioBindings::PlayOneShot(nullptr, nullptr, 1.0f);
    // The value is checked even though the target is null, so both warnings appear and nothing is
    // raised.
    AudioBindings::SetPitch(nullptr, std::numeric_limits<float>::quiet_NaN());
    AudioBindings::SetPitch(nullptr, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(Logged("Attempt to set pitch to NaN value from script ignored!"));
    EXPECT_TRUE(Logged("Attempt to set pitch to infinite value from script ignored!"));
    WrapperOf(*Make<AudioClip>()); // starts the runtime the exception is made in
    // Play does raise on a null target, but its deprecation warning is logged before that.
    EXPECT_THROW(AudioBindings::Play(nullptr, 44100), VaxoExceptionWrapper);
    EXPECT_TRUE(Logged("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!"));
}

TEST_F(SourceTest, ScriptPropertiesReachTheSourceAndTheClip)
{
    AudioClip& clip = MakeWavClip("properties.wav", 22050, 22050);
    AudioSource& source = MakeSource(nullptr);
    const ManagedObjectPtr wrapper = WrapperOf(source);
    AudioBindings::SetClip(wrapper, WrapperOf(clip));
    EXPECT_EQ(&clip, source.GetClip());
    // 22050 frames at 22050 Hz give exactly one second, so an exact comparison works.
    EXPECT_EQ(1.0f, AudioBindings::AudioClipGetLength(WrapperOf(clip)));
    // Volume is held to at most 1, so 2 reads back as 1.
    AudioBindings::SetVolume(wrapper, 2.0f);
    EXPECT_EQ(1.0f, AudioBindings::GetVolume(wrapper));
    AudioBindings::SetPitch(wrapper, 0.5f);
    EXPECT_EQ(0.5f, AudioBindings::GetPitch(wrapper));
    AudioBindings::SetTime(wrapper, 0.5f);
    EXPECT_EQ(0.5f, AudioBindings::GetTime(wrapper));
    AudioBindings::SetLoop(wrapper, true);
    EXPECT_TRUE(source.GetLoop());
    AudioBindings::SetPlayOnAwake(wrapper, true);
    EXPECT_TRUE(source.GetPlayOnAwake());
    AudioBindings::PlayOneShot(wrapper, WrapperOf(clip), 0.5f);
    AudioBindings::Pause(wrapper);
    EXPECT_FALSE(AudioBindings::GetIsPlaying(wrapper));
    AudioBindings::Stop(wrapper);
    // A null clip wrapper is valid here and clears the clip.
    AudioBindings::SetClip(wrapper, nullptr);
    EXPECT_EQ(nullptr, source.GetClip());
}
