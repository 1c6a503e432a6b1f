#include "StartupTestWorld.h"

#include <memory>

#include "Game/Content/ContentNames.h"
#include "Game/GameImage.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/Time.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

namespace startuptests
{
namespace
{
namespace fs = std::filesystem;
using QuorlEngine::SceneManagement::SceneManager;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kLandscapeOrientation = 3;

// The objects a test made, in a managed array where the collector sees them.
VArrayOf<VObject*>* s_Made = nullptr;
const Vaxo::StaticRoot kMadeRoot { &s_Made };

void IgnoreStop() {}

std::string GameObjectJson(int pathID, const char* name, const std::string& components)
{
    return "{\"pathID\": " + std::to_string(pathID) + ", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"" + name +
           "\", \"m_IsActive\": true, \"m_Component\": [{\"first\": 4, \"second\": {\"m_FileID\": 0, \"m_PathID\": " + std::to_string(pathID + 1) + "}}" +
           components + "]}},\n{\"pathID\": " + std::to_string(pathID + 1) +
           ", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": {\"m_FileID\": 0, \"m_PathID\": " + std::to_string(pathID) +
           "}, \"m_Children\": [], \"m_Father\": {\"m_FileID\": 0, \"m_PathID\": 0}}}";
}

std::string ComponentEntry(int classID, int pathID)
{
    return ", {\"first\": " + std::to_string(classID) + ", \"second\": {\"m_FileID\": 0, \"m_PathID\": " + std::to_string(pathID) + "}}";
}

// A clearing camera and the loader, whose script asset comes first.
std::string BootLevel()
{
    namespace S = Content::Scripts;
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
    std::string& managers = files.front().second;
    const std::string scenes = "\"scenes\": [";
    const size_t list = managers.find(scenes) + scenes.size();
    managers.replace(list, managers.find(']', list) - list, "\"Assets/Scenes/boot.scene\", \"Assets/Scenes/game.scene\"");
    const std::string container = "\"m_Container\": [";
    managers.insert(managers.find(container) + container.size(),
                    std::string("{\"first\": \"") + kMaterialPath + "\", \"second\": {\"m_FileID\": 1, \"m_PathID\": 10100}}, {\"first\": \"" +
                        kOwnShaderPath + "\", \"second\": {\"m_FileID\": 1, \"m_PathID\": 10101}}, ");
    files.emplace_back("level1", GameLevel());
    return files;
}

class StartupWorldEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Bundle = scriptworld::WriteBundle("StartupBundle", StartupBundle());
        m_Home = std::make_unique<TemporaryHome>();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&RegisterGameImage);
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(m_Bundle, "Game_Flow_Startup_tests", &IgnoreStop);
        // The in-process player has no view to report its size: the world reports a landscape one.
        ShellUpdateScreenSize(kScreenWidth, kScreenHeight, kLandscapeOrientation);
        ShellSetRenderSize(kScreenWidth, kScreenHeight);
        StepUntilSceneChanges(60);
    }

    void TearDown() override
    {
        scriptworld::StopPlayerInProcess();
        m_Home.reset();
    }

private:
    fs::path m_Bundle;
    std::unique_ptr<TemporaryHome> m_Home;
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new StartupWorldEnvironment);

// Every test shares the one player: the objects a test made would otherwise still run in the next.
class StartupWorldReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(s_Made); ++i)
            QuorlEngine::Object::Destroy(reinterpret_cast<QuorlEngine::GameObject*>(Vaxo::ArrayAt<VObject*>(s_Made, i)));
        s_Made = nullptr;
        StepFrame();
    }
};

const bool s_ResetAfterEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartupWorldReset);
    return true;
}();
}

void StepFrame() { scriptworld::StepPlayerFrames(1, kFrameSeconds); }
float Time() { return QuorlEngine::Time::get_time(); }

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

QuorlEngine::GameObject* NewObject(const char* name)
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Text(name));
    const int32_t made = Vaxo::ArrayLengthOrZero(s_Made);
    VArrayOf<VObject*>* grown = Vaxo::NewArrayOf<VObject*>(made + 1);
    for (int32_t i = 0; i < made; ++i)
        Vaxo::ArrayAt<VObject*>(grown, i) = Vaxo::ArrayAt<VObject*>(s_Made, i);
    Vaxo::ArrayAt<VObject*>(grown, made) = reinterpret_cast<VObject*>(object);
    s_Made = grown;
    return object;
}

bool ObjectExists(const char* name) { return QuorlEngine::Object::op_Implicit(QuorlEngine::GameObject::Find(Text(name))); }

int ActiveBuildIndex() { return SceneManager::GetActiveScene().get_buildIndex(); }

void ReloadBootScene()
{
    SceneManager::LoadScene(0);
    StepFrame();
}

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
