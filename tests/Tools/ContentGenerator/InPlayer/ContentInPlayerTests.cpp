#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Content/ContentNames.h"
#include "Game/GameImages.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"
#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/ScriptWorldBundle.h"
#include "tests/TestSupport/TemporaryHome.h"

// The game's bundle as the running player sees it: the player started in this process on
// build/Tools/GameBundle, the resources loaded through the scripts' Resources calls. The prefabs
// are left out: a prefab loaded alone by path stops the player in its game object's post-load,
// whose components are not read yet (the prefabs' structure is checked on their descriptions).
namespace
{
using QuorlEngine::Resources;

void IgnoreStop() {}

class GameBundleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Home = std::make_unique<TemporaryHome>();
        AddGameScriptImageRegistrations();
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(ToolsFolder() / "GameBundle", "Tools_ContentGenerator_InPlayer_tests", &IgnoreStop);
        scriptworld::StepPlayerFrames(3, 1.0 / 60.0);
    }
    void TearDown() override
    {
        scriptworld::StopPlayerInProcess();
        m_Home.reset();
    }

private:
    std::unique_ptr<TemporaryHome> m_Home;
};
const ::testing::Environment* const kGameBundle = ::testing::AddGlobalTestEnvironment(new GameBundleEnvironment);

// The engine class of what Resources.Load gives for the path; "null" for nothing.
std::string LoadedClass(const std::string& path)
{
    QuorlEngine::Object* loaded = Resources::Load(Vaxo::NewStringUtf8(path.c_str()));
    if (loaded == nullptr)
        return "null";
    ::Object* native = GetInstanceIDMap().Find(loaded->GetInstanceID());
    return native != nullptr ? ::Object::GetClassNameOf(native) : "not loaded";
}

int LoadedClipCount(const char* folder)
{
    VArrayOf<QuorlEngine::AudioClip*>* all = Resources::LoadAll<QuorlEngine::AudioClip>(Vaxo::NewStringUtf8(folder));
    return all != nullptr ? all->length : -1;
}
}

TEST(ContentInPlayerTest, TheGamesPathsLoadAsTheirClasses)
{
    namespace A = Content::Audio;
    namespace F = Content::Fonts;
    const std::pair<std::string, const char*> table[] = {
        {Content::ModelTextures::kModeA + std::string("3"), "Texture2D"},
        {Content::ModelTextures::kType + std::string("0"), "Texture2D"},
        {Content::Textures::kMenuMainA, "Texture2D"},
        {Content::Materials::kScreenHigh, "Material"},
        {Content::Materials::kBackdropLow, "Material"},
        {std::string(F::kInterface) + F::kGlyphFileSuffix, "TextAsset"},
        {std::string(F::kPanel) + F::kMaterialSuffix, "Material"},
        {A::kMenuMusic, "AudioClip"},
        {A::ListElementPath(A::kPlayerClipsX1, 2), "AudioClip"},
        {A::GroupClipPath(4, 1), "AudioClip"},
        {A::kTickClip, "AudioClip"},
    };
    for (const auto& [path, className] : table)
        EXPECT_EQ(LoadedClass(path), className) << path;
    EXPECT_EQ(LoadedClass("audio/noSuchClip"), "null");
}

TEST(ContentInPlayerTest, TheSoundGroupFolderHoldsEveryTake)
{
    EXPECT_EQ(LoadedClipCount(Content::Audio::kGroupFolder), Content::Audio::kGroupCount * Content::Audio::kTakesPerGroup);
}
