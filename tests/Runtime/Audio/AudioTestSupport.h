#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"

// Scene tests with an audio manager in its manager-table slot, whose kit systems render offline
// (on one offline driver, or on the drivers a test names with UseDrivers).
class AudioManagerTest : public scenetest::SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A manager read from a data-builder description of its fields, installed in slot 3.
    AudioManager& MakeInstalledManager(const std::string& fieldsJson = "{}");
    // Reads stored fields into an object as a load would (fields not named take their defaults).
    static void ReadStoredFields(Object& object, const std::string& fieldsJson);
    // Same, then post-loaded, which starts the sound system.
    AudioManager& StartManager(const std::string& fieldsJson = "{}");
    // Takes the installed manager out of its slot and destroys it (tests that go through several).
    static void DestroyInstalledManager();
    // The driver list of the kit systems created from now on.
    static void UseDrivers(const std::vector<std::string>& names);
    // Renders whole blocks on the offline output.
    static void RenderBlocks(AudioKit::System& system, int blocks);
    static int CountLogged(const std::string& text);
    // A 16-bit PCM WAV of a constant level (one channel) in the test's own folder; its path.
    std::string WriteConstantWav(const std::string& name, int sampleRate, int frames, int16_t level);
    // A one-channel 16-bit WAV of the samples in the test's folder; its path.
    std::string WriteWav(const std::string& name, int sampleRate, const std::vector<int16_t>& samples);
    static bool LoggedStartingWith(const std::string& prefix);

private:
    std::string m_SoundFolder;
};
