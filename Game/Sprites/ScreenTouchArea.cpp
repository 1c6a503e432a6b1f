/*
 * Turns a press anywhere on the screen into a message on the bus. Setup gives the sprite a touch
 * rectangle of the screen's size, and the layer's touch handling then calls OnTouchBody, which
 * drops whatever comes too soon after the last send.
 */
#include "Game/Sprites/ScreenTouchArea.h"

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
ScreenTouchArea* ScreenTouchArea::New(VObject* owner, SpriteLayer* layer, VString* target)
{
    return NewOnLayer<ScreenTouchArea>(owner, layer, target);
}

void ScreenTouchArea::Init(VObject* creator, SpriteLayer* onLayer, VString* receiver)
{
    InitOnLayer(creator, onLayer);
    target = receiver;
    lastSendTime = 0.0f;
    Setup();
}

void ScreenTouchArea::Setup()
{
    TakeSprite(kSpriteKind);
    // The size is read once, here; a later change of screen size needs another Setup.
    layer->SetTouchRect(spriteId, true, static_cast<float>(QuorlEngine::Screen::get_width()), static_cast<float>(QuorlEngine::Screen::get_height()));
}

void ScreenTouchArea::OnTouchBody(int32_t touchEvent, bool pressed, int32_t)
{
    const float now = QuorlEngine::Time::get_time();
    // The gap must exceed 2 s: after a send at 10.0, a press at 12.0 is dropped and one at 12.1 is
    // sent.
    if (touchEvent != static_cast<int32_t>(SpriteTouchEvent::Press) || !pressed || !(now > lastSendTime + kMinimumInterval))
        return;
    MessageDispatcher::Send(kPressMessage, target);
    lastSendTime = now;
}

void RegisterScreenTouchArea(const char* image)
{
    Vaxo::Class<ScreenTouchArea, SpriteObject>(image, "Game", "ScreenTouchArea")
        VAXO_FIELDS(ScreenTouchArea, target, lastSendTime)
        VAXO_METHODS(ScreenTouchArea, Init, Setup)
        .Override<&ScreenTouchArea::OnTouchBody>("OnTouch");
}
}
