/*
 * Supplies the scene manager tests with a fresh manager, a five-entry build list and a recorder
 * for script events. The recorder is a member of the fixture, installed in SetUp and taken out in
 * TearDown, so it collects one test's events in the order they were sent.
 */
#pragma once
#include <string>
#include <vector>

#include "Runtime/Mono/SceneScriptEvents.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"

namespace scenemanagertest
{
// Scene events as scripts would receive them.
class RecordingSceneEvents : public SceneScriptEvents
{
public:
    std::vector<std::string> events;

    void SceneLoaded(int32_t scene, int32_t mode) override { events.push_back("loaded " + std::to_string(scene) + " mode " + std::to_string(mode)); }
    void SceneUnloaded(int32_t scene) override { events.push_back("unloaded " + std::to_string(scene)); }
    void ActiveSceneChanged(int32_t previous, int32_t current) override
    {
        // Turns handles 1 and 2 into "active 1 -> 2", the form of text that a test compares
        // against.
        events.push_back("active " + std::to_string(previous) + " -> " + std::to_string(current));
    }
};

// A fresh scene manager and build settings listing five scenes, with the script events recorded.
class SceneManagerTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        CreateSceneManager();
        InstallSceneScriptEvents(&m_ScriptEvents);
        BuildSettings* build = Make<BuildSettings>();
        // The position in the list is the build index: Menu is 0 and Credits is 4.
        build->SetScenes({ "Assets/Menu.scene", "Assets/Level1.scene", "Assets/Level2.scene", "Assets/Level3.scene",
                           "Assets/Credits.scene" });
        GetManagerTable().Set(BuildSettings::kManagerTableSlot, build);
    }

    void TearDown() override
    {
        // Uninstalled before the managers go, because the recorder is destroyed with the fixture
        // and no pointer to it may remain.
        InstallSceneScriptEvents(nullptr);
        DestroySceneManager();
        scenetest::SceneTest::TearDown();
    }

    RuntimeSceneManager& Manager() { return GetSceneManager(); }

    // A loaded scene holding one root game object.
    Scene* MakeLoadedSceneWithRoot(GameObject*& root)
    {
        Scene* scene = Manager().CreateEmptyScene();
        root = &MakeNode("root");
        scene->AddRootTransform(static_cast<Transform&>(*root->FindTransformComponent()));
        return scene;
    }

    RecordingSceneEvents m_ScriptEvents;
};
}
