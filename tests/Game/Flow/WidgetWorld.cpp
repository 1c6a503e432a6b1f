/*
 * Builds the sprite layers the widget tests run on and reads back what the journal of flowtests
 * recorded. The layers share one lazily made camera and step their tweens by a fixed amount, so
 * tests count updates instead of real time.
 */
#include "WidgetWorld.h"

#include "FlowTestWorld.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "ScriptingAPI/Transform.h"

namespace widgettests
{
namespace
{
// One camera for every layer: each camera more would render every later frame.
QuorlEngine::Camera* s_Camera = nullptr;
const Vaxo::StaticRoot kCameraRoot {&s_Camera};

QuorlEngine::Camera* LayerCamera()
{
    if (s_Camera != nullptr)
        return s_Camera;
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    s_Camera = holder->AddComponent<QuorlEngine::Camera>();
    s_Camera->set_orthographic(true);
    s_Camera->set_orthographicSize(384.0f);
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, -250.0f});
    return s_Camera;
}
}

Game::SpriteLayer* NewLayer(int32_t capacity)
{
    Game::SpriteLayer* layer = Game::SpriteLayer::New(capacity, LayerCamera(), 8);
    layer->tweenPool->useFixedStep = true;
    layer->tweenPool->fixedStep = kTweenStep;
    flowtests::Keep(layer);
    return layer;
}

void UpdateLayerFor(Game::SpriteLayer* layer, float seconds)
{
    // The half step absorbs float rounding: 0.1 s gives two updates, at 0 and 0.05, and a sum near
    // 0.1 cannot add a third.
    for (float run = 0.0f; run < seconds - kTweenStep / 2; run += kTweenStep)
        layer->Update();
}

void RecordChannel(int32_t channel) { Game::MessageDispatcher::AddListener(flowtests::NewListener(channel), channel); }

int CountInJournal(const std::string& text)
{
    int count = 0;
    // An entry counts once however often it holds the text; an empty text matches each entry.
    for (const std::string& entry : flowtests::Journal())
        count += entry.find(text) != std::string::npos ? 1 : 0;
    return count;
}
}
