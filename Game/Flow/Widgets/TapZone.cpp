/*
 * Turns presses on a circular zone of a sprite layer into messages that carry the zone's name.
 * Init stores the name and builds the sprite; from then on the layer's touch events arrive in
 * OnTouchBody, which compares the time with that of the previous event.
 */
#include "Game/Flow/Widgets/TapZone.h"

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
TapZone* TapZone::New(VObject* owner, SpriteLayer* layer, VString* name)
{
    return NewOnLayer<TapZone>(owner, layer, name);
}

void TapZone::Init(VObject* creator, SpriteLayer* onLayer, VString* zoneName)
{
    InitOnLayer(creator, onLayer);
    name = zoneName;
    // With 0 here, a press is posted only once the clock has passed 2 s.
    lastTouchTime = 0.0f;
    Build();
}

void TapZone::Build()
{
    TakeSprite(kSpriteKind);
    layer->SetTouchCircle(spriteId, true, kTouchSize);
    layer->SetBaseScale(spriteId, Vaxo::Static<&ScreenMetrics::buttonBaseScale>());
}

void TapZone::OnTouchBody(int32_t touchEvent, bool beganInside, int32_t)
{
    const float now = QuorlEngine::Time::get_time();
    if (touchEvent == static_cast<int32_t>(SpriteTouchEvent::Press) && beganInside && now > lastTouchTime + kQuietSeconds)
        MessageDispatcher::Send(kTapMessage, name);
    // Outside the condition, so silent events count too: after a release at 10.4, a press at 12.3
    // posts nothing and moves the earliest next post past 14.3.
    lastTouchTime = now;
}

void RegisterTapZone(const char* image)
{
    Vaxo::Class<TapZone, SpriteObject>(image, "Game", "TapZone")
        VAXO_FIELDS(TapZone, name, lastTouchTime)
        VAXO_METHODS(TapZone, Init, Build)
        .Override<&TapZone::OnTouchBody>("OnTouch");
}
}
