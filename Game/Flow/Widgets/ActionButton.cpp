/*
 * Runs a tap button that sends a command, with scale tweens for its pops, pulses and swell. Init
 * sets the fields and lets Create allocate the sprite and join the message bus. A pop sets busy
 * and sends itself a delayed message, which OnMessage and ClearBusyFor use to clear busy again.
 * Touches reach Activate only while the button is enabled and not busy, and Release ends its use
 * by giving back the sprite.
 */
#include "Game/Flow/Widgets/ActionButton.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/WidgetScale.h"
#include "Game/Flow/Widgets/WidgetCommand.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
constexpr float kPopInFrom = 0.0f;
constexpr float kPopInTo = 1.0f;
// PopOut starts above the 1.0 where PopIn ends, so leaving begins with a small jump in size.
constexpr float kPopOutFrom = 1.1f;
constexpr float kPopOutTo = 0.0f;
constexpr float kButtonDropSeconds = 0.1f;
constexpr float kButtonDropDelay = 0.3f;
constexpr float kButtonPulseFrom = 2.0f;
constexpr float kButtonPulseTo = 1.0f;
constexpr float kButtonPulseSeconds = 0.2f;
}

ActionButton* ActionButton::New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, QuadFrame frame, VString* command)
{
    auto* button = Vaxo::New<ActionButton>();
    button->Init(owner, layer, batch, frame, command);
    return button;
}

void ActionButton::Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, QuadFrame frame, VString* commandText)
{
    popDuration = 0.1f;
    // -1 stands for no sprite; PopOutNow and Release test for it before they touch the layer.
    spriteId = -1;
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    batch = quadBatch;
    command = commandText;
    // Create uses the layer and batch, so it runs after both are set.
    Create(frame);
    busy = false;
    enabled = true;
}

void ActionButton::Create(QuadFrame frame)
{
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, GameTuning::touchRadius);
    layer->AddColoredQuad(spriteId, batch, frame, QuorlEngine::Vector3 {});
    layer->SetBaseScale(spriteId, ScreenMetrics::buttonBaseScale);
    // Buttons share this channel, which is why ClearBusyFor compares sprite ids.
    MessageDispatcher::AddListener(this, kPopFinishedChannel);
}

void ActionButton::PopIn(float delay) { Pop(kPopInFrom, kPopInTo, EaseKind::OutBounce, delay); }

void ActionButton::PopOut(float delay) { Pop(kPopOutFrom, kPopOutTo, EaseKind::OutQuad, delay); }

void ActionButton::Pop(float from, float to, EaseKind easing, float delay)
{
    busy = true;
    layer->StopTweens(spriteId);
    AddWidgetScaleTween(layer, spriteId, easing, from, to, popDuration, delay);
    // Timed to the end of the tween: PopIn(0.5) with popDuration 0.1 sends it after 0.6 s. The
    // sprite id tells the listeners which button has finished.
    MessageDispatcher::SendDelayed(kPopFinishedChannel, GameText<PopFinishedText>(), spriteId, 0.0f, QuorlEngine::Vector3 {}, popDuration + delay);
}

void ActionButton::OnMessage(int32_t slot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    if (IsText<PopFinishedText>(popCases, message.text))
        ClearBusyFor(message.intArg);
}

void ActionButton::ClearBusyFor(int32_t id)
{
    if (id == spriteId)
        busy = false;
}

void ActionButton::OnTouchBody(int32_t touchEvent, bool pressed, int32_t)
{
    if (busy || !enabled)
        return;
    if (FollowButtonTouch(layer, spriteId, touchEvent, pressed))
        Activate();
}

void ActionButton::Activate()
{
    // Tested again because Activate can also be called without a touch.
    if (busy || !enabled)
        return;
    const float s = CurrentWidgetScale(layer, spriteId);
    SendWidgetCommand(command, kCommandDelay);
    GameAudio::PlayClip(Vaxo::Static<&GameState::playerClip>(), 1.0f);
    if (enabled)
        SwellWidget(layer, spriteId, s, kWidgetRestScale);
}

void ActionButton::StartPulse()
{
    // The first pulse starts at once; OnSpriteUpdateBody starts the later ones.
    pulsing = true;
    Pulse();
}

void ActionButton::Pulse()
{
    // Counted from the present time, so a late pulse shifts those after it: one at 10.0 s plans
    // 10.8 s, and if that runs at 10.9 s the next is planned for 11.7 s.
    nextPulseTime = Vaxo::Static<&GameState::elapsedTime>() + kPulseInterval;
    StopWidgetScaleTweens(layer, spriteId);
    AddWidgetScaleTween(layer, spriteId, EaseKind::OutBounce, kButtonPulseFrom, kButtonPulseTo, kButtonPulseSeconds, 0.0f);
}

void ActionButton::OnSpriteUpdateBody()
{
    // StopPulse only prevents new pulses; a tween already running plays to its end.
    if (pulsing && Vaxo::Static<&GameState::elapsedTime>() >= nextPulseTime)
        Pulse();
}

void ActionButton::PopOutNow(ActionButton* button)
{
    if (button == nullptr || button->spriteId == -1)
        return;
    button->layer->StopTweens(button->spriteId);
    // The scale reaches 0 after 0.4 s: 0.3 s of delay and 0.1 s of shrinking.
    AddWidgetScaleTween(button->layer, button->spriteId, EaseKind::OutQuad, kPopOutFrom, kPopOutTo, kButtonDropSeconds, kButtonDropDelay);
}

void ActionButton::Release(ActionButton* button)
{
    // Release sets the id to -1, so a second call for the same button ends here.
    if (button == nullptr || button->spriteId == -1)
        return;
    button->layer->FreeSprite(button->spriteId);
    // The freed record goes back to the layer for another sprite: the button must not reach it again.
    button->spriteId = -1;
    MessageDispatcher::RemoveListener(button);
}

void RegisterActionButton(const char* image)
{
    using B = ActionButton;
    Vaxo::Class<B, SpriteObject>(image, "Game", "ActionButton")
        .Implements<IMessageListener>()
        VAXO_FIELDS(B, batch, command, enabled, popDuration, busy, pulsing, nextPulseTime)
        .StaticField<&B::popCases>("popCases", kVFieldAttrPrivate)
        VAXO_METHODS(B, Init, SetEnabled, IsEnabled, PopIn, PopOut, StartPulse, StopPulse)
        .Override<&B::OnTouchBody>("OnTouch")
        .Override<&B::OnSpriteUpdateBody>("OnSpriteUpdate")
        VAXO_METHODS(B, OnMessage, ClearBusyFor, PopOutNow, Release, Activate);
}
}
