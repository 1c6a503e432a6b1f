/*
 * Sets up two touchable sprites and logs the events they get. Start needs the main camera to place
 * the buttons through AddButton; Update then feeds touches to the layer each frame, and the
 * layer's events reach DemoSpriteButton through its OnTouch override.
 */
#include "Tools/DemoBundle/SpriteTouchDemo.h"

#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Screen.h"

using namespace Vaxo::Literals;

namespace
{
constexpr int32_t kScreenLayer = 8;
constexpr int32_t kButtonKind = 9;
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 100.0f;
// The buttons' centres either side of the screen's centre: they overlap by 80 pixels.
constexpr float kButtonOffset = 60.0f;
// A perspective camera grows hit areas with the projected depth: at unit distance they are in pixels.
constexpr float kButtonDistance = 1.0f;

void AddButton(Game::SpriteLayer* layer, QuorlEngine::Camera* camera, VString* label, float dx, float depth)
{
    // Halved as a float, so an odd size keeps its half pixel: 1023 gives 511.5.
    const float cx = static_cast<float>(QuorlEngine::Screen::get_width()) / 2.0f;
    const float cy = static_cast<float>(QuorlEngine::Screen::get_height()) / 2.0f;
    auto* button = Vaxo::New<Demo::DemoSpriteButton>();
    button->Init(nullptr);
    button->label = label;
    button->SetLayer(layer);
    // The button is laid out in screen pixels and converted to a world point, at the distance
    // where its touch size is in pixels too.
    button->spriteId = layer->CreateSpriteAt(kButtonKind, camera->ScreenToWorldPoint(QuorlEngine::Vector3 {cx + dx, cy, kButtonDistance}));
    // Without a sprite there is no id to attach the behaviour, depth or touch area to.
    if (button->spriteId < 0)
        return;
    layer->SetBehaviour(button->spriteId, button);
    layer->SetDepth(button->spriteId, depth);
    layer->SetTouchRect(button->spriteId, true, kButtonWidth, kButtonHeight);
}

// The event number is the index into the table: 2 gives "release outside", while -1 and 6 give
// "unknown". The bound must match the number of names.
const char* EventName(int32_t touchEvent)
{
    static const char* const kNames[] = {"press", "release inside", "release outside", "enter", "exit", "drag"};
    return touchEvent >= 0 && touchEvent < 6 ? kNames[touchEvent] : "unknown";
}
}

void Demo::DemoSpriteButton::OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex)
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"SpriteTouchDemo: {0} {1} (pressed {2}, touch {3})"_vs, label, Vaxo::NewStringUtf8(EventName(touchEvent)), pressed,
                                         touchIndex));
}

void Demo::SpriteTouchDemo::Start()
{
    QuorlEngine::Camera* camera = QuorlEngine::Camera::get_main();
    // Returning here leaves the layer null, which Update takes as nothing to do.
    if (!QuorlEngine::Object::op_Implicit(camera))
    {
        QuorlEngine::Debug::LogWarning("SpriteTouchDemo: no main camera, no buttons");
        return;
    }
    layer = Game::SpriteLayer::New(4, camera, kScreenLayer);
    // On a screen 800 wide the lower button spans 240 to 440 and the upper one 360 to 560. In the
    // shared strip the greater depth, 1 against 0, puts the upper one on top.
    AddButton(layer, camera, u"lower button"_vs, -kButtonOffset, 0.0f);
    AddButton(layer, camera, u"upper button"_vs, kButtonOffset, 1.0f);
    QuorlEngine::Debug::Log(Vaxo::Format(u"SpriteTouchDemo: two buttons on a {0} x {1} screen"_vs, QuorlEngine::Screen::get_width(),
                                         QuorlEngine::Screen::get_height()));
}

void Demo::SpriteTouchDemo::Update()
{
    if (layer == nullptr)
        return;
    // Read before the layer's update, so the layer works with this frame's touches rather than the
    // last one's.
    Game::TouchInput::ReadInput();
    layer->Update();
}

void Demo::RegisterSpriteTouchDemo(const char* image)
{
    // Registered under the base's name OnTouch, so touch events sent to the sprite object run
    // OnTouchBody.
    Vaxo::Class<DemoSpriteButton, Game::SpriteObject>(image, "Demo", "DemoSpriteButton")
        .Field<&DemoSpriteButton::label>("label")
        .Override<&DemoSpriteButton::OnTouchBody>("OnTouch");
    Vaxo::Class<SpriteTouchDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "SpriteTouchDemo")
        .Field<&SpriteTouchDemo::layer>("layer", kVFieldAttrPrivate)
        .NonSerialized();
}
