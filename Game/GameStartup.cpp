#include "Game/GameStartup.h"

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/AchievementCenter.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Services/SaveData.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Screen.h"

namespace Game
{
namespace
{
using QuorlEngine::Screen;
using QuorlEngine::ScreenOrientation;

// Landscape-left, with the four autorotations off, then landscape-left again.
void LockLandscapeLeft()
{
    Screen::set_orientation(ScreenOrientation::LandscapeLeft);
    Screen::set_autorotateToLandscapeLeft(false);
    Screen::set_autorotateToLandscapeRight(false);
    Screen::set_autorotateToPortrait(false);
    Screen::set_autorotateToPortraitUpsideDown(false);
    Screen::set_orientation(ScreenOrientation::LandscapeLeft);
}
}

void GameStartup::Awake()
{
    SaveData::EnsureLoaded();
    // The achievements listen from the first match on, which a first launch plays before any
    // menu: the one centre, kept across loads, is made with the game.
    AchievementCenter::get_Instance();
    LockLandscapeLeft();
    get_gameObject()->AddComponent<ScreenMetrics>();
    stage = Stage::New();
    audio = GameAudio::New(this);
    QuorlEngine::Application::set_targetFrameRate(kTargetFrameRate);
}

void GameStartup::Start()
{
    set_useGUILayout(false);
    // The metrics added in the awake start after this component, but the stage lays its camera
    // and tuning out from them: they are measured now (their own start measures the same again).
    get_gameObject()->GetComponent<ScreenMetrics>()->Setup();
    audio->CreateSources();
    stage->Start();
    Screen::set_orientation(ScreenOrientation::LandscapeLeft);
}

// The frame's touches are read first, so the bus's deliveries and every screen see the same ones.
void GameStartup::Update()
{
    TouchInput::ReadInput();
    MessageDispatcher::Update();
    stage->EarlyTick();
}

void GameStartup::LateUpdate() { stage->Tick(); }

void GameStartup::OnApplicationPause(bool paused)
{
    MessageDispatcher::Send(kStageChannel, paused ? GameText<AppPausedText>() : GameText<AppResumedText>());
}

void RegisterGameStartupClass(const char* image)
{
    Vaxo::Class<GameStartup, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::Scripts::kGameStartup)
        .Field<&GameStartup::stage>("stage", kVFieldAttrPrivate)
        .Field<&GameStartup::audio>("audio", kVFieldAttrPrivate);
}
}
