/*
 * Writes a small two-scene bundle as JSON text, registers the test environment that runs the
 * player on it, and gives the tests helpers to step that player and read its state. Component
 * entries go into object records, object records into level texts, and StartupBundle joins the
 * levels to a patched managers file. The helpers at the end act on the one running player, so
 * tests share its clock and active scene.
 */
#include "StartupTestWorld.h"

#include "Game/Content/ContentNames.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/Time.h"
#include "TestSupport/LandscapeScriptWorld.h"

namespace startuptests
{
namespace
{
using QuorlEngine::SceneManagement::SceneManager;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// Writes two records, the object under pathID and its transform under pathID + 1, so the caller
// must leave the next id free: object 10 also takes 11, and its camera therefore gets 12. The
// components text goes straight after the transform's entry, so it is either empty or starts with
// a comma.
std::string GameObjectJson(int pathID, const char* name, const std::string& components)
{
    return "{\"pathID\": " + std::to_string(pathID) + ", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"" + name +
           "\", \"m_IsActive\": true, \"m_Component\": [{\"first\": 4, \"second\": {\"m_FileID\": 0, \"m_PathID\": " + std::to_string(pathID + 1) + "}}" +
           components + "]}},\n{\"pathID\": " + std::to_string(pathID + 1) +
           ", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": {\"m_FileID\": 0, \"m_PathID\": " + std::to_string(pathID) +
           "}, \"m_Children\": [], \"m_Father\": {\"m_FileID\": 0, \"m_PathID\": 0}}}";
}

// The leading comma lets an entry follow the transform's entry with no separator from the caller.
std::string ComponentEntry(int classID, int pathID)
{
    return ", {\"first\": " + std::to_string(classID) + ", \"second\": {\"m_FileID\": 0, \"m_PathID\": " + std::to_string(pathID) + "}}";
}

// A clearing camera and the loader, whose script asset comes first.
std::string BootLevel()
{
    namespace S = Content::Scripts;
    // Records are tied by id at both ends: object 20 lists component 22, and 22 names 20 as its
    // object and 1 as its script. An id changed in one place has to change in the other.
    return std::string("{\"objects\": [\n{\"pathID\": 1, \"class\": \"MonoScript\", \"fields\": {\"m_Name\": \"") + S::kSceneLoader +
           "\", \"m_ClassName\": \"" + S::kSceneLoader + "\", \"m_Namespace\": \"" + S::kNamespace + "\", \"m_AssemblyName\": \"" + S::kGameAssembly +
           "\"}},\n" + GameObjectJson(10, kBootCameraName, ComponentEntry(20, 12)) +
           ",\n{\"pathID\": 12, \"class\": \"Camera\", \"fields\": {\"m_GameObject\": {\"m_FileID\": 0, \"m_PathID\": 10}, \"m_Enabled\": 1}},\n" +
           GameObjectJson(20, kBootLoaderName, ComponentEntry(114, 22)) +
           ",\n{\"pathID\": 22, \"class\": \"MonoBehaviour\", \"fields\": {\"m_GameObject\": {\"m_FileID\": 0, \"m_PathID\": 20}, \"m_Enabled\": 1, "
           "\"m_Script\": {\"m_FileID\": 0, \"m_PathID\": 1}}}\n]}\n";
}

std::string GameLevel() { return "{\"objects\": [\n" + GameObjectJson(1, kMarkerName, "") + "\n]}\n"; }

// The demo's managers with the two scenes in the build settings and the test's resource paths.
scriptworld::BundleFiles StartupBundle()
{
    scriptworld::BundleFiles files = scriptworld::DemoBundleWith("[\"QuorlEngine.dll\", \"Game.dll\"]", BootLevel());
    // The edits below are made in place on the bundle's first file, which has to be the managers.
    std::string& managers = files.front().second;
    const std::string scenes = "\"scenes\": [";
    const size_t list = managers.find(scenes) + scenes.size();
    // Replaces the whole old list, up to its closing bracket. The order gives the build indices:
    // boot is 0, the index ReloadBootScene loads, and game is 1.
    managers.replace(list, managers.find(']', list) - list, "\"Assets/Scenes/boot.scene\", \"Assets/Scenes/game.scene\"");
    const std::string container = "\"m_Container\": [";
    // The new entries go before the demo's own and end in a comma for that reason.
    managers.insert(managers.find(container) + container.size(),
                    std::string("{\"first\": \"") + kMaterialPath + "\", \"second\": {\"m_FileID\": 1, \"m_PathID\": 10100}}, {\"first\": \"" +
                        kOwnShaderPath + "\", \"second\": {\"m_FileID\": 1, \"m_PathID\": 10101}}, ");
    files.emplace_back("level1", GameLevel());
    return files;
}

class StartupWorldEnvironment : public scriptworld::LandscapeWorldEnvironment
{
public:
    StartupWorldEnvironment() : LandscapeWorldEnvironment("StartupBundle", "Game_Flow_Startup_tests", kScreenWidth, kScreenHeight, kFrameSeconds) {}

protected:
    scriptworld::BundleFiles Files() override { return StartupBundle(); }
    // Sixty frames are one second of the injected clock; the stepping ends sooner, at the first
    // frame with a new index.
    void ScreenReported() override { StepUntilSceneChanges(60); }
};

// Registered during static initialization, before the tests run. GoogleTest owns the environment
// from here on and deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new StartupWorldEnvironment);
}

void StepFrame() { scriptworld::StepPlayerFrames(1, kFrameSeconds); }
float Time() { return QuorlEngine::Time::get_time(); }

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

QuorlEngine::GameObject* NewObject(const char* name) { return scriptworld::NewTestObject(name); }

bool ObjectExists(const char* name) { return QuorlEngine::Object::op_Implicit(QuorlEngine::GameObject::Find(Text(name))); }

int ActiveBuildIndex() { return SceneManager::GetActiveScene().get_buildIndex(); }

void ReloadBootScene()
{
    SceneManager::LoadScene(0);
    StepFrame();
}

// Only a different build index counts as a change, so a reload of the active scene goes unnoticed.
// With maxFrames 0 no frame is stepped and the answer is -1.
float StepUntilSceneChanges(int maxFrames)
{
    const int before = ActiveBuildIndex();
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        StepFrame();
        if (ActiveBuildIndex() != before)
            return Time();
    }
    return -1.0f;
}
}
