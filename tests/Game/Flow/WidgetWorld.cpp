#include "WidgetWorld.h"

#include "FlowTestWorld.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"

namespace widgettests
{
Game::SpriteLayer* NewLayer(int32_t capacity)
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(384.0f);
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, -250.0f});
    Game::SpriteLayer* layer = Game::SpriteLayer::New(capacity, camera, 8);
    flowtests::Keep(layer);
    return layer;
}

void RecordChannel(int32_t channel) { Game::MessageDispatcher::AddListener(flowtests::NewListener(channel), channel); }

int CountInJournal(const std::string& text)
{
    int count = 0;
    for (const std::string& entry : flowtests::Journal())
        count += entry.find(text) != std::string::npos ? 1 : 0;
    return count;
}
}
