/*
 * Turns a tap anywhere on a screen-sized area into a command message. Init stores the layer and
 * the command, then calls Build, which takes a sprite and gives it a touch circle; OnTouchBody
 * filters the touches and passes accepted ones to Trigger.
 */
#include "Game/Modes/Common/ScreenTapArea.h"

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Modes/Common/ModeChannels.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Screen.h"

namespace Game
{
ScreenTapArea* ScreenTapArea::New(VObject* owner, SpriteLayer* layer, VString* command)
{
    return NewOnLayer<ScreenTapArea>(owner, layer, command);
}

void ScreenTapArea::Init(VObject* creator, SpriteLayer* onLayer, VString* commandText)
{
    InitOnLayer(creator, onLayer);
    command = commandText;
    Build();
}

void ScreenTapArea::Build()
{
    TakeSprite(kSpriteKind);
    // The screen width is read once, here, so the circle does not follow a later change of width.
    layer->SetTouchCircle(spriteId, true, static_cast<float>(QuorlEngine::Screen::get_width()));
}

void ScreenTapArea::OnTouchBody(int32_t touchEvent, bool beganInside, int32_t)
{
    // A finger that slides in from outside and lifts here does not count.
    if (touchEvent == static_cast<int32_t>(SpriteTouchEvent::ReleaseInside) && beganInside)
        Trigger();
}

void ScreenTapArea::Trigger() { MessageDispatcher::Send(kDirectorChannel, command); }

void RegisterScreenTapAreaClass(const char* image)
{
    using A = ScreenTapArea;
    Vaxo::Class<A, SpriteObject>(image, "Game", "ScreenTapArea")
        .Field<&A::command>("command")
        VAXO_METHODS(A, Init, Build)
        .Override<&A::OnTouchBody>("OnTouch")
        .Method<&A::Trigger>("Trigger");
}
}
