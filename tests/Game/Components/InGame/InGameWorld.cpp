#include "InGameWorld.h"

#include <memory>

#include "Game/Components/PersistAcrossScenes.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/GameImages.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Transform.h"
#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/ScriptWorldBundle.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace ingametests
{
namespace
{
constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames for the boot scene's 0.2 s and the arena's start-up.
constexpr int kBootFrames = 40;

void IgnoreStop() {}

// What the stage and the resource registry hand the components in a running game, made here
// where the game's start-up does not make them yet: the audio manager's sources on an object of
// their own, and the common layer clip.
void ProvideAudioAndClips()
{
    if (Game::GameAudio::channel7 == nullptr)
    {
        QuorlEngine::GameObject* owner = QuorlEngine::GameObject::New(Text("Test Audio"));
        Game::GameAudio::New(owner->AddComponent<Game::PersistAcrossScenes>())->CreateSources();
    }
    if (Game::GameState::layerCommonClip == nullptr)
        Game::GameState::layerCommonClip = QuorlEngine::Resources::Load<QuorlEngine::AudioClip>(Text(Content::Audio::kLayerCommonClip));
    ASSERT_NE(Game::GameState::layerCommonClip, nullptr);
}

class GameBundleWorld : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Home = std::make_unique<TemporaryHome>();
        AddGameScriptImageRegistrations();
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(ToolsFolder() / "GameBundle", "Game_Components_InGame_tests", &IgnoreStop);
        StepFrames(kBootFrames);
        ProvideAudioAndClips();
    }
    void TearDown() override
    {
        scriptworld::StopPlayerInProcess();
        m_Home.reset();
    }

private:
    std::unique_ptr<TemporaryHome> m_Home;
};

const auto* const s_World = ::testing::AddGlobalTestEnvironment(new GameBundleWorld);
}

void StepFrame() { scriptworld::StepPlayerFrames(1, kFrameSeconds); }
void StepFrames(int count) { scriptworld::StepPlayerFrames(count, kFrameSeconds); }

QuorlEngine::GameObject* PlaceUnderHolder(const char* prefabPath, QuorlEngine::GameObject* holder)
{
    QuorlEngine::Object* prefab = QuorlEngine::Resources::Load(Text(prefabPath));
    EXPECT_NE(prefab, nullptr) << prefabPath;
    auto* copy = QuorlEngine::CheckedCast<QuorlEngine::GameObject>(QuorlEngine::Object::Instantiate(prefab));
    copy->get_transform()->SetParent(holder->get_transform(), false);
    return copy;
}
}
