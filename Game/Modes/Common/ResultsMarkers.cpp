/*
 * Creates, shrinks and removes the edge markers and the back-key binding that choice screens
 * share. A screen makes its markers, may bind the back key to one, calls ShrinkChoices when a
 * choice is taken and TakeDownChoiceScreen when it closes. The screen itself keeps the marker and
 * action pointers and hands them back to each call.
 */
#include "Game/Modes/Common/ResultsMarkers.h"

#include <string>

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/Debug.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kMarkerFrame = 16;
constexpr int32_t kMarkerScaleTween = static_cast<int32_t>(SpriteTweenKind::Scale);
constexpr float kSpringInSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.1f;
constexpr float kShrinkFrom = 1.1f;
}

ActionButton* NewEdgeMarker(VString* command, Vector3 rotation, Vector3 position)
{
    SpriteLayer* layer = Vaxo::Static<&GameState::screenSprites>();
    ActionButton* marker = ActionButton::New(nullptr, layer, Vaxo::Static<&GameState::screenBatch>(), FrameTable::GetFrame(kMarkerFrame), command);
    layer->SetRotation(marker->spriteId, rotation);
    layer->SetPosition(marker->spriteId, position);
    layer->AddTween(marker->spriteId, kMarkerScaleTween, static_cast<int32_t>(EaseKind::OutBounce), Vector3 {}, Vector3 {1.0f, 1.0f, 1.0f},
                    kSpringInSeconds, 0.0f);
    return marker;
}

// Running tweens are stopped first, so an unfinished spring-in does not compete for the scale. The
// start at 1.1 makes the marker pop slightly before it shrinks to nothing in 0.1 s. The marker is
// not released here; TakeDownChoiceScreen does that.
void ShrinkMarkerAway(ActionButton* marker, float delay)
{
    SpriteLayer* layer = Vaxo::Static<&GameState::screenSprites>();
    layer->StopTweens(marker->spriteId);
    layer->AddTween(marker->spriteId, kMarkerScaleTween, static_cast<int32_t>(EaseKind::OutQuad), Vector3 {kShrinkFrom, kShrinkFrom, kShrinkFrom},
                    Vector3 {}, kShrinkSeconds, delay);
}

ServiceCallback* BindBackKeyToMarker(ActionButton* marker)
{
    auto* action = Vaxo::Bind<ServiceCallback, &ActionButton::Activate>(marker);
    BackButtonHandler::AddListener(action);
    return action;
}

// Clearing the caller's pointer makes a second call do nothing, as when ShrinkChoices has run and
// TakeDownChoiceScreen follows.
void UnbindBackKey(ServiceCallback*& action)
{
    if (action != nullptr)
        BackButtonHandler::RemoveListener(action);
    action = nullptr;
}

void ShrinkChoices(ServiceCallback*& backKeyAction, ActionButton* leftMarker, ActionButton* rightMarker, float delay)
{
    // Unbound before the shrink, so a back press cannot tap a marker that is on its way out.
    UnbindBackKey(backKeyAction);
    for (ActionButton* marker : {leftMarker, rightMarker})
        if (marker != nullptr)
            ShrinkMarkerAway(marker, delay);
}

void TraceChoiceScreen(const char* family, const char* role)
{
    if (MessageDispatcher::traceDeliveries)
        QuorlEngine::Debug::Log(std::string(family) + role);
}

void TakeDownChoiceScreen(VObject* screen, ServiceCallback*& backKeyAction, ActionButton* leftMarker, ActionButton* rightMarker,
                          ButtonWidget* button)
{
    UnbindBackKey(backKeyAction);
    MessageDispatcher::RemoveListener(screen);
    ActionButton::Release(leftMarker);
    ActionButton::Release(rightMarker);
    // -1 means the button holds no sprite; setting it below keeps a repeated call from freeing the
    // same sprite twice.
    if (button->spriteId != -1)
        Vaxo::Static<&GameState::screenSprites>()->FreeSprite(button->spriteId);
    button->spriteId = -1;
}
}
