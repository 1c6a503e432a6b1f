#include "Tools/DemoBundle/StageDemo.h"

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/GameObject.h"
#include "Tools/DemoBundle/OptionalModuleUse.h"

namespace
{
constexpr const char* kStageDemoObject = "Stage Demo";
}

void Demo::StageDemo::Awake()
{
    metrics = get_gameObject()->AddComponent<Game::ScreenMetrics>();
    stage = Game::Stage::New();
    audio = Game::GameAudio::New(this);
}

void Demo::StageDemo::Start()
{
    metrics->Setup();
    // The stage plays without sound in a build without the audio module.
    UseOptionalModule("StageDemo's sound", this, [this] { audio->CreateSources(); });
    // The demo's level holds none of the game's assets: its game state is shown without the
    // loading state, whose load and start need the game's own bundle.
    Vaxo::EnsureClassConstructed(VClassOf<Game::GameState>::Get());
    Game::GameState::flowStateA = nullptr;
    stage->Start();
    // The game's screen would cover a third of the overview: its flow runs unseen here.
    Game::Stage::stageCamera->set_cullingMask(0);
}

void Demo::StageDemo::Update()
{
    Game::MessageDispatcher::Update();
    stage->EarlyTick();
}

void Demo::StageDemo::LateUpdate() { stage->Tick(); }

bool Demo::StageDemo::ShowsGameState()
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::Find(Vaxo::NewStringUtf8(kStageDemoObject));
    StageDemo* demo = object != nullptr ? object->GetComponent<StageDemo>() : nullptr;
    Game::Stage* stage = demo != nullptr ? demo->stage : nullptr;
    return stage != nullptr && stage->gameState != nullptr && stage->screens->Current() == reinterpret_cast<VObject*>(stage->gameState);
}

void Demo::RegisterStageDemo(const char* image)
{
    Vaxo::Class<StageDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "StageDemo")
        .Field<&StageDemo::metrics>("metrics", kVFieldAttrPrivate)
        .Field<&StageDemo::stage>("stage", kVFieldAttrPrivate)
        .Field<&StageDemo::audio>("audio", kVFieldAttrPrivate);
}
