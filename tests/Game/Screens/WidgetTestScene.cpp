#include "WidgetTestScene.h"

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/ScriptWorldBundle.h"

namespace widgettests
{
namespace
{
constexpr int32_t kScreenLayer = 8;
constexpr int32_t kCommandChannels[] = {3, 4, 5};
constexpr int32_t kPopChannel = 11;

QuorlEngine::Camera* NewScreenCamera()
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(100.0f);
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, -10.0f});
    return camera;
}
}

std::vector<BusRecord>& Delivered()
{
    static std::vector<BusRecord> delivered;
    return delivered;
}

std::vector<BusRecord> Commands()
{
    std::vector<BusRecord> commands;
    for (const BusRecord& record : Delivered())
        if (record.channel != kPopChannel)
            commands.push_back(record);
    return commands;
}

void BusRecorder::OnMessage(int32_t slot)
{
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    Delivered().push_back({message.id, message.text != nullptr ? Vaxo::StringToUtf8(message.text) : std::string(), message.intArg, message.floatArg,
                           QuorlEngine::Time::get_time()});
}

BusRecorder* BusRecorder::New()
{
    auto* recorder = static_cast<BusRecorder*>(Vaxo::NewObject(VClassOf<BusRecorder>::Get()));
    Vaxo::RunDefaultConstructor(recorder);
    return recorder;
}

void RegisterScreensTestsImage()
{
    Vaxo::Class<BusRecorder>(kTestImage, "", "BusRecorder").Implements<Game::IMessageListener>().Method<&BusRecorder::OnMessage>("OnMessage");
    Vaxo::FinishImage(kTestImage);
}

WidgetScene::WidgetScene()
    : layer(Game::SpriteLayer::New(8, NewScreenCamera(), kScreenLayer)), batch(Game::QuadBatch::New(nullptr, nullptr, kScreenLayer, 16, 64, 64, false, false)),
      recorder(BusRecorder::New())
{
    layer->tweenPool->useFixedStep = true;
    layer->tweenPool->fixedStep = static_cast<float>(kFrameSeconds);
    Game::MessageDispatcher::CancelAllPending();
    for (const int32_t channel : kCommandChannels)
        Game::MessageDispatcher::AddListener(recorder, channel);
    Game::MessageDispatcher::AddListener(recorder, kPopChannel);
    Delivered().clear();
    Game::GameState::elapsedTime = 0.0f;
    Game::GameState::paused = false;
    Game::TouchInput::touchCount = 0;
}

WidgetScene::~WidgetScene()
{
    Game::MessageDispatcher::RemoveListener(recorder);
    Game::MessageDispatcher::CancelAllPending();
    Game::GameState::paused = false;
    layer->Destroy();
}

void WidgetScene::Step()
{
    layer->Update();
    Game::TouchInput::touchCount = 0;
    Game::MessageDispatcher::Update();
    scriptworld::StepPlayerFrames(1, kFrameSeconds);
    if (!Game::GameState::paused)
        Game::GameState::elapsedTime += static_cast<float>(kFrameSeconds);
}

void WidgetScene::StepFor(double seconds)
{
    for (double t = 0.0; t < seconds - 1e-6; t += kFrameSeconds)
        Step();
}

void WidgetScene::Touch(Game::SpriteId id, int32_t phase, float offset)
{
    const QuorlEngine::Vector3 at = layer->camera->WorldToScreenPoint(layer->Record(id).position);
    Game::TouchInput::touchCount = 0;
    Game::TouchInput::AddTouch(0, phase, at.x + offset, at.y, 0.0f, 0.0f);
    Step();
}

void WidgetScene::Tap(Game::SpriteId id)
{
    Touch(id, kBegan);
    Touch(id, kEnded);
}
}
