/*
 * Takes an audio manager through its stored settings, its start on the kit, restarts and changes
 * of output driver. Three fixtures share the support class: one for settings, one for startup and
 * one for a running system that counts configuration notifications. Tests feed fields in as JSON
 * text, then compare the manager's getters with what the kit itself reports. Drivers and the clock
 * are set by the tests, so devices can vanish and time can pass on demand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AudioTestSupport.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/PluginEffect.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

namespace
{
class AudioManagerSettings : public AudioManagerTest
{
};

class AudioManagerStartup : public AudioManagerTest
{
};

// Adds notification listeners to the running manager. They are static functions, so their count
// lives in a static member that survives from test to test and has to be reset before it is
// compared.
class AudioManagerRuntime : public AudioManagerTest
{
protected:
    void TearDown() override
    {
        // The callback registry is global and outlives the test, so both listeners are removed
        // whether or not the test registered them. Doing it before the base teardown keeps them
        // from being called while the manager goes away.
        GlobalCallbacks::Get().audioConfigurationChanged.Unregister(&CountNotification);
        GlobalCallbacks::Get().audioConfigurationChanged.Unregister(&RestartFromNotification);
        AudioManagerTest::TearDown();
    }

    static void CountNotification() { ++s_Notifications; }
    // A listener that changes the configuration again, unconditionally.
    static void RestartFromNotification()
    {
        ++s_Notifications;
        // The restart notifies again from inside the notification, so this function calls itself
        // through the manager and relies on the manager's limit to end.
        GetAudioManager().RestartSoundSystem();
    }

    // Tests compare drivers by this identifier because an index shifts when another driver
    // disappears.
    static AudioKit::Guid DriverGuid(AudioKit::System& system, int driver)
    {
        char name[64];
        AudioKit::Guid guid = {};
        system.getDriverInfo(driver, name, sizeof(name), &guid);
        return guid;
    }

    // Started on drivers "first" and "second", the second selected (and notified) by identifier;
    // the notification count starts from 0 afterwards.
    AudioManager& StartOnTheSecondOfTwoDrivers()
    {
        GlobalCallbacks::Get().audioConfigurationChanged.Register(&CountNotification);
        // The driver list has to be in place before the manager starts, as the identifier of index
        // 1 is read straight after.
        UseDrivers({"first", "second"});
        AudioManager& manager = StartManager();
        const AudioKit::Guid second = DriverGuid(*manager.GetFMODSystem(), 1);
        EXPECT_TRUE(manager.SelectOutputDriver(&second));
        // The count is cleared after the selection and still reaches 1 in the next frame, which
        // shows that UpdateFrame delivers the notification for it.
        s_Notifications = 0;
        manager.UpdateFrame();
        EXPECT_EQ(s_Notifications, 1);
        s_Notifications = 0;
        return manager;
    }

    static inline int s_Notifications = 0;
};

std::string GroupName(AudioKit::ChannelGroup* group)
{
    char name[64] = {};
    group->getName(name, sizeof(name));
    return name;
}

AudioKit::ChannelGroup* ParentOf(AudioKit::ChannelGroup* group)
{
    AudioKit::ChannelGroup* parent = nullptr;
    group->getParentGroup(&parent);
    return parent;
}

int SoftwareRate(AudioKit::System& system)
{
    int rate = 0;
    system.getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    return rate;
}
}

TEST_F(AudioManagerSettings, FreshManagerHoldsTheDefaults)
{
    // This manager is installed but has not gone through post-load, unlike one from StartManager,
    // so its fields can be read while no kit system exists.
    AudioManager& manager = MakeInstalledManager();
    EXPECT_FLOAT_EQ(manager.GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(manager.GetRolloffScale(), 1.0f);
    EXPECT_FLOAT_EQ(manager.GetDopplerFactor(), 1.0f);
    EXPECT_EQ(manager.GetSpeakerMode(), 2);
    EXPECT_EQ(manager.GetSampleRate(), 0);
    EXPECT_EQ(manager.GetDSPBufferSize(), 0);
    EXPECT_EQ(manager.GetVirtualVoiceCount(), 512);
    EXPECT_EQ(manager.GetRealVoiceCount(), 32);
    EXPECT_STREQ(manager.GetSpatializerPlugin().c_str(), "");
    EXPECT_FALSE(manager.IsAudioDisabled());
    EXPECT_TRUE(manager.GetVirtualizeEffects());
    EXPECT_EQ(manager.GetFMODSystem(), nullptr) << "nothing starts before post-load";
}

TEST_F(AudioManagerSettings, StoredValuesAreClamped)
{
    struct Case
    {
        const char* fields;
        // Lambdas without captures convert to this plain function pointer, so one table serves
        // float and integer getters. The integers used here are small enough for a float to hold
        // exactly.
        float (*read)(const AudioManager&);
        float expected;
    };
    // Each row stores a value outside the permitted range and expects the nearest bound, for
    // example 5000 virtual voices become 4095 and a speaker mode of 0 becomes 1.
    const Case cases[] = {
        {"{\"m_Volume\": -1}", [](const AudioManager& m) { return m.GetVolume(); }, 0.0f},
        {"{\"m_Volume\": 3}", [](const AudioManager& m) { return m.GetVolume(); }, 1.0f},
        {"{\"Rolloff Scale\": 11}", [](const AudioManager& m) { return m.GetRolloffScale(); }, 10.0f},
        {"{\"Doppler Factor\": -2}", [](const AudioManager& m) { return m.GetDopplerFactor(); }, 0.0f},
        {"{\"Default Speaker Mode\": 0}", [](const AudioManager& m) { return float(m.GetSpeakerMode()); }, 1.0f},
        {"{\"Default Speaker Mode\": 9}", [](const AudioManager& m) { return float(m.GetSpeakerMode()); }, 7.0f},
        {"{\"m_SampleRate\": 100000}", [](const AudioManager& m) { return float(m.GetSampleRate()); }, 96000.0f},
        {"{\"m_SampleRate\": -5}", [](const AudioManager& m) { return float(m.GetSampleRate()); }, 0.0f},
        {"{\"m_DSPBufferSize\": 10000}", [](const AudioManager& m) { return float(m.GetDSPBufferSize()); }, 8192.0f},
        {"{\"m_VirtualVoiceCount\": 0}", [](const AudioManager& m) { return float(m.GetVirtualVoiceCount()); }, 1.0f},
        {"{\"m_VirtualVoiceCount\": 5000}", [](const AudioManager& m) { return float(m.GetVirtualVoiceCount()); }, 4095.0f},
        {"{\"m_RealVoiceCount\": 0}", [](const AudioManager& m) { return float(m.GetRealVoiceCount()); }, 1.0f},
        {"{\"m_RealVoiceCount\": 300}", [](const AudioManager& m) { return float(m.GetRealVoiceCount()); }, 255.0f},
    };
    for (const Case& c : cases)
    {
        // A new manager for each row keeps a field set by one case from leaking into the next.
        AudioManager& manager = MakeInstalledManager(c.fields);
        EXPECT_FLOAT_EQ(c.read(manager), c.expected) << c.fields;
        DestroyInstalledManager();
    }
}

TEST_F(AudioManagerSettings, DisabledAudioCreatesNoKitObjectAndEveryOperationReturns)
{
    AudioManager& manager = StartManager("{\"m_DisableAudio\": true, \"m_SpatializerPlugin\": \"none\"}");
    EXPECT_STREQ(manager.GetSpatializerPlugin().c_str(), "none");
    EXPECT_EQ(manager.GetFMODSystem(), nullptr);
    // An explicit start is refused as well, and the empty log at the end shows that disabled audio
    // does not count as an error.
    EXPECT_FALSE(manager.StartSoundSystem());
    manager.UpdateFrame();
    manager.UpdateFixedStep();
    manager.SetApplicationPaused(true);
    // Even a restart must not bring up the kit while audio is disabled.
    manager.RestartSoundSystem();
    EXPECT_EQ(manager.GetFMODSystem(), nullptr);
    EXPECT_EQ(manager.GetDSPClock(), 0u);
    EXPECT_EQ(manager.GetOutputDriverCount(), 0);
    EXPECT_TRUE(scenetest::LoggedMessages().empty());
}

TEST_F(AudioManagerStartup, BuildsTheOutputGroupTreeAtTheConfiguredVolume)
{
    AudioManager& manager = StartManager("{\"m_Volume\": 0.5}");
    ASSERT_NE(manager.GetFMODSystem(), nullptr);
    AudioKit::ChannelGroup* master = manager.GetChannelGroup_FMODMaster();
    // The configured volume sits on the two UseVol groups alone. Their IgnoreVol parents stay at
    // 1, so a sound under FX_UseVol is scaled by 0.5 once and one directly under FX_IgnoreVol is
    // not scaled by it.
    const struct
    {
        AudioKit::ChannelGroup* group;
        const char* name;
        AudioKit::ChannelGroup* parent;
        float volume;
    } groups[] = {
        {manager.GetChannelGroup_FX_IgnoreVolume(), "FX_IgnoreVol", master, 1.0f},
        {manager.GetChannelGroup_FX_UseVolume(), "FX_UseVol", manager.GetChannelGroup_FX_IgnoreVolume(), 0.5f},
        {manager.GetChannelGroup_NoFX_IgnoreVolume(), "NoFX_IgnoreVol", master, 1.0f},
        {manager.GetChannelGroup_NoFX_UseVolume(), "NoFX_UseVol", manager.GetChannelGroup_NoFX_IgnoreVolume(), 0.5f},
    };
    for (const auto& expected : groups)
    {
        // A missing group ends the test here, before the calls below go through its pointer.
        ASSERT_NE(expected.group, nullptr) << expected.name;
        EXPECT_EQ(GroupName(expected.group), expected.name);
        EXPECT_EQ(ParentOf(expected.group), expected.parent) << expected.name;
        float volume = 0.0f;
        expected.group->getVolume(&volume);
        EXPECT_FLOAT_EQ(volume, expected.volume) << expected.name;
    }
    EXPECT_TRUE(scenetest::LoggedMessages().empty());
}

TEST_F(AudioManagerStartup, NoDriverStartsOnTheNoSoundOutput)
{
    UseDrivers({});
    AudioManager& manager = StartManager();
    ASSERT_NE(manager.GetFMODSystem(), nullptr);
    // Starts at a value other than the expected one, so a query that writes nothing cannot pass.
    AudioKit::OutputType output = AudioKit::OUTPUTTYPE_AUTODETECT;
    manager.GetFMODSystem()->getOutput(&output);
    EXPECT_EQ(output, AudioKit::OUTPUTTYPE_NOSOUND);
    // The group tree is built on the silent output too, so code that uses the groups needs no
    // special case for a machine without a device.
    EXPECT_NE(manager.GetChannelGroup_FX_UseVolume(), nullptr);
}

TEST_F(AudioManagerStartup, SpeakerModeIsLoweredToTheDevicesUnlessItIsSeven)
{
    // Pairs of requested and started mode: 5 is lowered to the device's 2, 1 is already below it
    // and stays, and 7 is kept although it is higher.
    const std::pair<int, int> cases[] = {{5, 2}, {7, 7}, {1, 1}};
    for (auto [requested, started] : cases)
    {
        AudioManager& manager = StartManager("{\"Default Speaker Mode\": " + std::to_string(requested) + "}");
        AudioKit::SpeakerMode mode = AudioKit::SPEAKERMODE_RAW;
        manager.GetFMODSystem()->getSpeakerMode(&mode);
        EXPECT_EQ(mode, started) << requested;
        EXPECT_EQ(manager.GetActiveSpeakerMode(), started) << requested;
        DestroyInstalledManager();
    }
}

TEST_F(AudioManagerStartup, ZeroRateAndBufferKeepTheDevicesOthersAreApplied)
{
    AudioManager& defaults = StartManager();
    unsigned int length = 0;
    defaults.GetFMODSystem()->getDSPBufferSize(&length, nullptr);
    // With both settings at 0 the kit runs at 48000 with blocks of 1024, the values the second
    // half has to move away from.
    EXPECT_EQ(SoftwareRate(*defaults.GetFMODSystem()), 48000);
    EXPECT_EQ(length, 1024u);
    // The reference to the first manager is dangling from here on, so the second half works with
    // its own.
    DestroyInstalledManager();

    AudioManager& chosen = StartManager("{\"m_SampleRate\": 44100, \"m_DSPBufferSize\": 512}");
    chosen.GetFMODSystem()->getDSPBufferSize(&length, nullptr);
    EXPECT_EQ(SoftwareRate(*chosen.GetFMODSystem()), 44100);
    EXPECT_EQ(length, 512u);
    // Plug-ins read the format from the shared host record, so the start must copy the chosen rate
    // and block length there as well as set them on the kit.
    EXPECT_EQ(GetPluginHostRecord().sampleRate.load(), 44100u);
    EXPECT_EQ(GetPluginHostRecord().dspBufferLength.load(), 512u);
}

TEST_F(AudioManagerStartup, AFailedStepLogsItsTextThenTheKitsAndFails)
{
    AudioManager& manager = MakeInstalledManager();
    // Calls the check directly with an error, which needs no running system. The kit's text is
    // appended without a separator, so the caller's text has to bring its own trailing space.
    EXPECT_FALSE(manager.CheckStartupResult(AudioKit::ERR_INVALID_PARAM, "FMOD failed to set DSP Buffer size ... "));
    EXPECT_EQ(CountLogged(std::string("FMOD failed to set DSP Buffer size ... ") + AudioKit::GetErrorString(AudioKit::ERR_INVALID_PARAM)), 1);
    EXPECT_EQ(manager.GetLastErrorCode(), AudioKit::ERR_INVALID_PARAM);
    EXPECT_EQ(manager.GetLastErrorText(), AudioKit::GetErrorString(AudioKit::ERR_INVALID_PARAM));
    EXPECT_TRUE(manager.CheckStartupResult(AudioKit::OK, "FMOD failed to initialize ... "));
}

TEST_F(AudioManagerStartup, AFailingCheckedCallLogsFileLineCallAndKitText)
{
    // The checked call must stay on the line directly below this one, because the macro logs its
    // own line number. Anything inserted between the two makes the expected text wrong.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(AUDIO_KIT_CHECK(AudioKit::ERR_FILE_NOT_FOUND));
    // The logged call is the macro's argument as it is spelled in the source, qualifier included,
    // so rewriting that argument changes the expected text.
    const std::string expected = std::string(__FILE__) + "(" + std::to_string(line) + ") : Error executing AudioKit::ERR_FILE_NOT_FOUND (" +
                                 AudioKit::GetErrorString(AudioKit::ERR_FILE_NOT_FOUND) + ")";
    EXPECT_EQ(CountLogged(expected), 1);
    EXPECT_TRUE(AUDIO_KIT_CHECK(AudioKit::OK));
}

TEST_F(AudioManagerStartup, TheMasterDSPAdvancesTheHostTickByEachBlock)
{
    AudioManager& manager = StartManager();
    AudioKit::System& system = *manager.GetFMODSystem();
    // The record is shared by the whole process and may already have counted blocks, so the test
    // compares a difference. Five blocks of 1024 would add 5120 ticks.
    const uint64_t before = GetPluginHostRecord().dspTick.load();
    RenderBlocks(system, 5);
    EXPECT_EQ(GetPluginHostRecord().dspTick.load() - before, 5u * system.BlockLength());
}

TEST_F(AudioManagerRuntime, OnlyVirtualizeEffectsChangedDoesNotRestart)
{
    GlobalCallbacks::Get().audioConfigurationChanged.Register(&CountNotification);
    s_Notifications = 0;
    AudioManager& manager = StartManager();
    AudioKit::ChannelGroup* groupBefore = manager.GetChannelGroup_FX_UseVolume();
    // Reading fields and calling OnPostLoad again stands for changed settings being loaded into a
    // running manager.
    ReadStoredFields(manager, "{\"m_VirtualizeEffects\": false, \"m_Volume\": 0.25}");
    manager.OnPostLoad(0);
    // An unchanged group pointer and a count of 0 show that the sound system kept running, while
    // the new volume still reaches the existing groups.
    EXPECT_EQ(manager.GetChannelGroup_FX_UseVolume(), groupBefore);
    EXPECT_EQ(s_Notifications, 0);
    float volume = 0.0f;
    manager.GetChannelGroup_NoFX_UseVolume()->getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.25f);
}

TEST_F(AudioManagerRuntime, ANewSampleRateRestartsAndNotifies)
{
    GlobalCallbacks::Get().audioConfigurationChanged.Register(&CountNotification);
    s_Notifications = 0;
    AudioManager& manager = StartManager("{\"m_SampleRate\": 44100}");
    // The listener was registered before the start, so this also shows that the first start does
    // not notify; only the later change of rate does.
    EXPECT_EQ(s_Notifications, 0);
    ReadStoredFields(manager, "{\"m_SampleRate\": 22050}");
    manager.OnPostLoad(0);
    EXPECT_EQ(SoftwareRate(*manager.GetFMODSystem()), 22050);
    EXPECT_EQ(s_Notifications, 1);
    // Nothing was read in between, so the settings equal the running ones and this post-load must
    // not restart.
    manager.OnPostLoad(0);
    EXPECT_EQ(s_Notifications, 1) << "the same settings again change nothing";
}

TEST_F(AudioManagerRuntime, AListenerThatChangesTheConfigurationAgainIsStoppedAfterTwoNestedNotifications)
{
    GlobalCallbacks::Get().audioConfigurationChanged.Register(&RestartFromNotification);
    s_Notifications = 0;
    AudioManager& manager = StartManager();
    // This restart notifies (1), the listener's restart notifies again (2), and the restart inside
    // that one has its notification aborted and logged once. Without the limit the calls would
    // nest until the stack ran out.
    manager.RestartSoundSystem();
    EXPECT_EQ(s_Notifications, 2);
    EXPECT_EQ(CountLogged("It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls have been aborted after two "
                          "recursions. Use the deviceWasChanged argument to only call AudioSettings.SetConfiguration in response to device changes."),
              1);
    EXPECT_NE(manager.GetFMODSystem(), nullptr);
}

TEST_F(AudioManagerRuntime, ApplicationPauseAddsItsTicksToThePausedTime)
{
    AudioManager& manager = StartManager();
    AudioKit::System& system = *manager.GetFMODSystem();
    // The test sets the clock by hand, so the paused span is exact: from 1000 to 97000 is 96000
    // ticks, or two seconds at 48000.
    system.setOfflineClock(1000);
    manager.SetApplicationPaused(true);
    EXPECT_TRUE(manager.IsAudioPaused(true));
    system.setOfflineClock(1000 + 2 * 48000);
    manager.SetApplicationPaused(false);
    EXPECT_EQ(manager.GetPausedDSPTime(), 96000u);
    // The argument decides whether the listener's pause is left out: with the application running
    // and the listener paused, false reports paused and true does not.
    manager.SetListenerPaused(true);
    EXPECT_TRUE(manager.IsAudioPaused(false));
    EXPECT_FALSE(manager.IsAudioPaused(true));
}

TEST_F(AudioManagerRuntime, ARemovedDriverSelectsTheStoredDriverAgain)
{
    AudioManager& manager = StartOnTheSecondOfTwoDrivers();
    AudioKit::System& system = *manager.GetFMODSystem();
    const AudioKit::Guid second = DriverGuid(system, 1);

    // With "first" gone the stored driver moves from index 1 to index 0, so it has to be found by
    // its identifier and not by its old index.
    system.setTestDrivers({"second"});
    manager.UpdateFrame();
    int driver = -1;
    system.getDriver(&driver);
    EXPECT_EQ(driver, 0);
    const AudioKit::Guid current = DriverGuid(system, 0);
    EXPECT_EQ(std::memcmp(&second, &current, sizeof(second)), 0);
    EXPECT_EQ(s_Notifications, 1);
    // Finding the stored driver again is normal operation, so it notifies once but logs no
    // warning.
    EXPECT_TRUE(scenetest::LoggedMessages().empty());
}

TEST_F(AudioManagerRuntime, AStoredDriverThatIsGoneWarnsAndRestartsAtTheNextFrame)
{
    AudioManager& manager = StartOnTheSecondOfTwoDrivers();
    AudioKit::System& system = *manager.GetFMODSystem();

    // Neither earlier driver exists any more, so the lookup by identifier fails. The single
    // UpdateFrame below covers both the warning and the restart.
    system.setTestDrivers({"third"});
    manager.UpdateFrame();
    EXPECT_EQ(CountLogged("Default audio device was changed, but the audio system failed to initialize it (No errors.). Attempting to reset sound system."), 1);
    EXPECT_EQ(s_Notifications, 1) << "the restart at the end of that frame notifies";
}

TEST_F(AudioManagerRuntime, DriverSelectionByIdentifier)
{
    UseDrivers({"first", "second"});
    AudioManager& manager = StartManager();
    AudioKit::System& system = *manager.GetFMODSystem();
    EXPECT_EQ(manager.GetOutputDriverCount(), 2);
    AudioKit::Guid unknown = {};
    unknown.data1 = 0xdeadbeef;
    // An identifier that matches no driver is refused.
    EXPECT_FALSE(manager.SelectOutputDriver(&unknown));
    const AudioKit::Guid second = DriverGuid(system, 1);
    EXPECT_TRUE(manager.SelectOutputDriver(&second));
    int driver = -1;
    system.getDriver(&driver);
    EXPECT_EQ(driver, 1);
    EXPECT_TRUE(manager.SelectOutputDriver(&second)) << "already current";
    // A null identifier stands for the default and goes back to driver 0, even though the second
    // driver had been chosen explicitly.
    EXPECT_TRUE(manager.SelectOutputDriver(nullptr));
    system.getDriver(&driver);
    EXPECT_EQ(driver, 0);
}

TEST_F(AudioManagerRuntime, SystemCallbackOfOtherKinds)
{
    StartManager();
    int data = 0;
    // Kind 7 is refused when its first data pointer is set and accepted when it is null, while
    // kind 3 accepts the same pointer.
    EXPECT_EQ(AudioManager::SystemCallback(nullptr, static_cast<AudioKit::SystemCallbackType>(7), nullptr, &data), AudioKit::ERR_INVALID_PARAM);
    EXPECT_EQ(AudioManager::SystemCallback(nullptr, static_cast<AudioKit::SystemCallbackType>(7), nullptr, nullptr), AudioKit::OK);
    EXPECT_EQ(AudioManager::SystemCallback(nullptr, static_cast<AudioKit::SystemCallbackType>(3), nullptr, &data), AudioKit::OK);
}
