#include "Tools/DemoBundle/StageDemo.h"

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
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
