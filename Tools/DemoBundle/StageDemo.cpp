#include "Tools/DemoBundle/StageDemo.h"

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/GameObject.h"

void Demo::StageDemo::Awake()
{
    metrics = get_gameObject()->AddComponent<Game::ScreenMetrics>();
    stage = Game::Stage::New();
    audio = Game::GameAudio::New(this);
}

void Demo::StageDemo::Start()
{
    metrics->Setup();
    audio->CreateSources();
    // The demo's level holds none of the game's assets: its game state is shown without the
    // loading state, whose load and start need the game's own bundle.
    Vaxo::EnsureClassConstructed(VClassOf<Game::GameState>::Get());
    Game::GameState::flowStateA = nullptr;
    stage->Start();
}

void Demo::StageDemo::Update()
{
    Game::MessageDispatcher::Update();
    stage->EarlyTick();
}

void Demo::StageDemo::LateUpdate() { stage->Tick(); }

void Demo::RegisterStageDemo(const char* image)
{
    Vaxo::Class<StageDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "StageDemo")
        .Field<&StageDemo::metrics>("metrics", kVFieldAttrPrivate)
        .Field<&StageDemo::stage>("stage", kVFieldAttrPrivate)
        .Field<&StageDemo::audio>("audio", kVFieldAttrPrivate);
}
