/*
 * Drives the audio module through its interface and checks what arrives at the audio manager
 * behind it. The fixture holds its own module object and calls it directly, so the first three
 * tests do not depend on which module is registered. Without an installed manager the calls must
 * return neutral results; with one they must reach it. The last test goes through registration and
 * the lifecycle callbacks, in the order initialize, second initialize, cleanup.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
class AudioModuleTest : public AudioManagerTest
{
protected:
    AudioModule m_Module;
};
}

TEST_F(AudioModuleTest, FormatSupportFollowsTheClipTypes)
{
    for (const char* supported : {"mp3", "MP3", "mp2", "wav", "it", "xm", "s3m", "mod"})
        EXPECT_TRUE(m_Module.IsFormatSupported(supported)) << supported;
    for (const char* unsupported : {"ogg", "xyz", "", "aiff"})
        EXPECT_FALSE(m_Module.IsFormatSupported(unsupported)) << unsupported;
    EXPECT_FALSE(m_Module.IsFormatSupported(nullptr));
}

TEST_F(AudioModuleTest, WithoutAManagerEverySlotReturnsAtOnce)
{
    m_Module.SetListenerPaused(true);
    m_Module.SetApplicationPaused(true);
    m_Module.FixedUpdate();
    m_Module.Update();
    m_Module.StopPlayers();
    m_Module.UpdatePlayers();
    m_Module.VisitPlayersOnLoad();
    m_Module.ApplyManagerPostLoad(0);
    m_Module.DestroyCustomFilter(nullptr);
    EXPECT_FALSE(m_Module.SelectOutputDriver(nullptr));
    EXPECT_EQ(m_Module.GetOutputDriverCount(), 0);
    EXPECT_EQ(m_Module.GetFilterDSP(nullptr), nullptr);
}

TEST_F(AudioModuleTest, ForwardsToTheManager)
{
    UseDrivers({"one", "two", "three"});
    AudioManager& manager = MakeInstalledManager();
    // Post-loading through the module starts the sound system; the driver count and the DSP calls
    // below need it running.
    m_Module.ApplyManagerPostLoad(0);
    ASSERT_NE(manager.GetFMODSystem(), nullptr);
    EXPECT_EQ(m_Module.GetOutputDriverCount(), 3);
    m_Module.SetApplicationPaused(true);
    EXPECT_TRUE(manager.IsAudioPaused(true));
    const uint64_t before = manager.GetDSPClock();
    RenderBlocks(*manager.GetFMODSystem(), 2);
    m_Module.SetApplicationPaused(false);
    // The two blocks rendered between pause and resume are the whole clock advance since the
    // reading, so the paused time must equal it exactly.
    EXPECT_EQ(manager.GetPausedDSPTime(), manager.GetDSPClock() - before);
    AudioKit::DSP* dsp = nullptr;
    manager.GetFMODSystem()->createDSPByType(AudioKit::DSP_TYPE_LOWPASS, &dsp);
    EXPECT_EQ(m_Module.SetFilterBypass(dsp, true), AudioKit::OK);
    bool bypass = false;
    dsp->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    dsp->release();
}

TEST(AudioModuleRegistration, InitializationInstallsTheModuleAndCleanupRemovesIt)
{
    RegisterAudioModule();
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    // Registering alone leaves the slot empty; the module appears when the callbacks are invoked.
    EXPECT_EQ(GetAudioModule(), nullptr);
    callbacks.initialize.Invoke();
    callbacks.secondInitialize.Invoke();
    EXPECT_NE(dynamic_cast<AudioModule*>(GetAudioModule()), nullptr);
    callbacks.cleanup.Invoke();
    EXPECT_EQ(GetAudioModule(), nullptr);
}
