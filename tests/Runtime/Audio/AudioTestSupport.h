#pragma once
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
    // Reads stored settings into a manager as a load would (fields not named take their defaults).
    static void ReadStoredFields(AudioManager& manager, const std::string& fieldsJson);
    // Same, then post-loaded, which starts the sound system.
    AudioManager& StartManager(const std::string& fieldsJson = "{}");
    // Takes the installed manager out of its slot and destroys it (tests that go through several).
    static void DestroyInstalledManager();
    // The driver list of the kit systems created from now on.
    static void UseDrivers(const std::vector<std::string>& names);
    // Renders whole blocks on the offline output.
    static void RenderBlocks(AudioKit::System& system, int blocks);
    static int CountLogged(const std::string& text);
    static bool LoggedStartingWith(const std::string& prefix);
};
