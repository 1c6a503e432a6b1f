/*
 * Posts the visitor text from a sprite's per-frame update whenever the game clock reaches a
 * randomly drawn time. Reschedule draws that time, and the update draws the next one itself after
 * each call. The timer only sends the message and does not open a portal or mark a visit.
 */
#include "Game/Modes/Mode11/VisitorTimer.h"

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Modes/Mode11/VisitorDirector.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
VisitorTimer* VisitorTimer::New(VObject* owner, SpriteLayer* layer)
{
    auto* timer = Vaxo::New<VisitorTimer>();
    timer->Init(owner, layer);
    return timer;
}

// The layer must be set before the sprite is created on it. The first visit time is left to
// Reschedule.
void VisitorTimer::Init(VObject* creator, SpriteLayer* onLayer)
{
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    spriteId = layer->CreateSprite(kSpriteKind, false, QuorlEngine::Vector3 {});
    layer->SetBehaviour(spriteId, this);
}

void VisitorTimer::Reschedule() { nextVisitTime = Vaxo::Static<&GameState::elapsedTime>() + QuorlEngine::Random::Range(kGapMin, kGapMax); }

void VisitorTimer::OnSpriteUpdateBody()
{
    Mode11::ModeDirector* director = Mode11::VisitorDirector(owner);
    if (!GameState::IsModeFlagSet() || director->get_VisitorActive() || director->IsVisitorPresent() || GameState::elapsedTime < nextVisitTime)
        return;
    // Drawn before sending, so a call that starts no visit is not repeated on the next frame: one
    // at 100 s leads to the next at 112 to 116 s.
    Reschedule();
    MessageDispatcher::Send(kCallChannel, GameText<VisitorText>());
}

void RegisterVisitorTimer(const char* image)
{
    using T = VisitorTimer;
    Vaxo::Class<T, SpriteObject>(image, "Mode11", "VisitorTimer")
        .Field<&T::nextVisitTime>("nextVisitTime")
        VAXO_METHODS(T, New, Reschedule)
        .Override<&T::OnSpriteUpdateBody>("OnSpriteUpdate");
}
}
