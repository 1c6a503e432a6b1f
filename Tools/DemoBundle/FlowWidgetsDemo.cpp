#include "Tools/DemoBundle/FlowWidgetsDemo.h"

#include "Game/Core/GameState.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Screen.h"

using namespace Vaxo::Literals;

namespace
{
using Game::GameState;

// The button's centre as a share of the screen's width and height from its lower left corner: on
// the demo's 960 x 640 screen its touch circle stays clear of the other demos' buttons and of
// the places the player tests tap.
constexpr float kButtonX = 0.125f;
constexpr float kButtonY = 0.375f;

// The game state this scene's stage has built: its screen layer looks through a live camera (a
// reloaded scene finds the layer of the scene it replaced until its own stage has built anew).
bool SceneBuilt()
{
    return GameState::screenSprites != nullptr && GameState::uiFont != nullptr && QuorlEngine::Object::op_Implicit(GameState::screenSprites->camera);
}
constexpr int32_t kNextGameKind = 2;
constexpr int32_t kFirstGameStyle = 1;
}

void Demo::FlowWidgetsDemo::Update()
{
    if (!SceneBuilt())
        return;
    if (button == nullptr)
    {
        const float x = kButtonX * static_cast<float>(QuorlEngine::Screen::get_width());
        const float y = kButtonY * static_cast<float>(QuorlEngine::Screen::get_height());
        button = Game::ButtonWidget::New(nullptr, GameState::screenSprites, kNextGameKind, kFirstGameStyle);
        const QuorlEngine::Vector3 centre = GameState::screenSprites->camera->ScreenToWorldPoint(QuorlEngine::Vector3 {x, y, 0.0f});
        GameState::screenSprites->SetPosition(button->spriteId, QuorlEngine::Vector3 {centre.x, centre.y, 0.0f});
        button->Show();
        QuorlEngine::Debug::Log(Vaxo::Format(u"FlowWidgetsDemo: a circular button at ({0}, {1}) on a {2} x {3} screen"_vs, x, y,
                                             QuorlEngine::Screen::get_width(), QuorlEngine::Screen::get_height()));
    }
    Game::TouchInput::ReadInput();
    GameState::screenSprites->Update();
}

void Demo::FlowWidgetsDemo::LateUpdate()
{
    if (button != nullptr)
        GameState::uiFont->Update();
}

void Demo::RegisterFlowWidgetsDemo(const char* image)
{
    Vaxo::Class<FlowWidgetsDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "FlowWidgetsDemo")
        .Field<&FlowWidgetsDemo::button>("button", kVFieldAttrPrivate)
        .NonSerialized();
}
