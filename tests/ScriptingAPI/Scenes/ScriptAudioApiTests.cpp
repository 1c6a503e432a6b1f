/*
 * Drives the scripting audio source and audio settings and checks what they log, store and call
 * back. Sources sit on newly made game objects. A log capture is created after the setup and
 * before the calls under test, so that setup messages are not what is counted. Configuration
 * handlers write to the shared journal, which has to be cleared before the calls whose entries are
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ScriptSceneHarness.h"
#include "ScriptingAPI/AudioSettings.h"
#include "ScriptingAPI/AudioSource.h"

using namespace scenetests;

namespace
{
using ScriptAudioSource = QuorlEngine::AudioSource;

constexpr const char* kDelayedPlayDeprecation = "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!";

ScriptAudioSource* NewScriptAudioSource(const char* name)
{
    return QuorlEngine::GameObject::New(ManagedText(name))->AddComponent<ScriptAudioSource>();
}
}

TEST(ScriptScenesAudioApi, OnlyADelayedPlayLogsItsDeprecationOncePerCall)
{
    ScriptAudioSource* source = NewScriptAudioSource("Speaker");
    HarnessLogCapture log;
    source->Play();
    EXPECT_EQ(log.CountContaining(kDelayedPlayDeprecation), 0);
    // The plain Play above leaves the count at 0, and these two equal delays bring it to 2, so a
    // repeated message is not suppressed.
    source->Play(44100);
    source->Play(44100);
    EXPECT_EQ(log.CountContaining(kDelayedPlayDeprecation), 2);
    source->Stop();
}

TEST(ScriptScenesAudioApi, InvalidPitchesAreRefusedAndLogged)
{
    ScriptAudioSource* source = NewScriptAudioSource("Pitched");
    // A valid pitch is stored first, so that reading 0.5 back later proves that NaN and infinity
    // left the old value in place.
    source->set_pitch(0.5f);
    HarnessLogCapture log;
    source->set_pitch(std::numeric_limits<float>::quiet_NaN());
    source->set_pitch(std::numeric_limits<float>::infinity());
    EXPECT_EQ(source->get_pitch(), 0.5f);
    EXPECT_EQ(log.CountContaining("Attempt to set pitch to NaN value from script ignored!"), 1);
    EXPECT_EQ(log.CountContaining("Attempt to set pitch to infinite value from script ignored!"), 1);
    source->set_volume(0.25f);
    EXPECT_EQ(source->get_volume(), 0.25f);
    EXPECT_EQ(source->get_clip(), nullptr);
}

TEST(ScriptScenesAudioApi, ConfigurationChangesReachTheHandlers)
{
    using QuorlEngine::AudioSettings;
    // Without handlers the engine's call does nothing.
    EXPECT_EQ(RaisedBy([] { AudioSettings::InvokeOnAudioConfigurationChanged(true); }), "");
    auto* handler = static_cast<QuorlEngine::AudioConfigurationChangeHandler*>(Vaxo::Closure<QuorlEngine::AudioConfigurationChangeHandler>(
        [](bool deviceWasChanged) { Journal().push_back(deviceWasChanged ? "device changed" : "settings changed"); }));
    AudioSettings::add_OnAudioConfigurationChanged(handler);
    ClearJournal();
    AudioSettings::InvokeOnAudioConfigurationChanged(true);
    AudioSettings::InvokeOnAudioConfigurationChanged(false);
    // After the removal the third call must leave no entry, so the journal ends with two: one for
    // true and one for false.
    AudioSettings::remove_OnAudioConfigurationChanged(handler);
    AudioSettings::InvokeOnAudioConfigurationChanged(true);
    EXPECT_EQ(Journal(), (std::vector<std::string> { "device changed", "settings changed" }));
}
