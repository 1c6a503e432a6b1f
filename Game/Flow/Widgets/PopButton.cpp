/*
 * Runs a button that pops in, changes scale under the finger and announces a tap. Init stores the
 * message to send and calls Build, which makes the sprite at scale 0; Show and Hide then tween it
 * between 0 and 1. OnTouchBody turns touch events into scale tweens and a completed tap into
 * broadcasts of the action and value.
 */
#include "Game/Flow/Widgets/PopButton.h"

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/SpriteScaleTween.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
// A tap goes out once on each; 5 is also the channel OptionToggle listens on.
constexpr int32_t kPopClickChannels[] = {4, 5};
}

PopButton* PopButton::New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, QuadFrame frame, VString* action, int32_t value)
{
    auto* button = Vaxo::New<PopButton>();
    button->Init(owner, layer, batch, frame, action, value);
    return button;
}

void PopButton::Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, QuadFrame frame, VString* actionText, int32_t actionValue)
{
    showDuration = 0.7f;
    hideDuration = 0.3f;
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    action = actionText;
    batch = quadBatch;
    value = actionValue;
    // Last, because Build reads the layer and batch set above.
    Build(frame);
}

void PopButton::Build(QuadFrame frame)
{
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, kTouchRadius);
    layer->AddColoredQuad(spriteId, batch, frame, QuorlEngine::Vector3 {});
    // Keeps the button out of sight until Show starts its tween.
    layer->SetScale(spriteId, 0.0f);
    layer->SetBaseScale(spriteId, Vaxo::Static<&ScreenMetrics::buttonBaseScale>());
}

void PopButton::SetPosition(QuorlEngine::Vector3 position) { layer->SetPosition(spriteId, position); }

void PopButton::SetRotation(QuorlEngine::Vector3 euler) { layer->SetRotation(spriteId, euler); }

void PopButton::SetBaseScale(float scale) { layer->SetBaseScale(spriteId, scale); }

void PopButton::SetColor(QuorlEngine::Color color) { layer->SetColor(spriteId, true, color.r, color.g, color.b, color.a); }

void PopButton::SetTouchRadius(float radius) { layer->SetTouchCircle(spriteId, true, radius); }

void PopButton::SetTouchRect(float width, float height) { layer->SetTouchRect(spriteId, true, width, height); }

void PopButton::Show()
{
    layer->StopTweens(spriteId);
    layer->SetScale(spriteId, 1.0f);
    // OutBack runs past 1.0 before it settles, which gives the pop. The tween starts at 0 wherever
    // an earlier one stood.
    TweenSpriteScale(layer, spriteId, EaseKind::OutBack, 0.0f, 1.0f, showDuration, 0.0f);
}

void PopButton::Hide()
{
    layer->StopTweens(spriteId);
    // Starts from full size, not from the present scale, so it suits a button that is fully shown.
    TweenSpriteScale(layer, spriteId, EaseKind::OutBounce, 1.0f, 0.0f, hideDuration, 0.0f);
}

void PopButton::OnTouchBody(int32_t touchEvent, bool beganInside, int32_t)
{
    // Only scale tweens stop, so a touch leaves other movement of the sprite running.
    layer->StopTweensOfKind(spriteId, static_cast<int32_t>(SpriteTweenKind::Scale));
    const auto event = static_cast<SpriteTouchEvent>(touchEvent);
    if (event == SpriteTouchEvent::Press)
        TweenSpriteScaleTo(layer, spriteId, EaseKind::OutBounce, kPressedScale, kTouchTweenSeconds);
    // A press is handled before this test. For the events below, a finger that came down elsewhere
    // and slid onto the button neither scales nor fires it.
    if (!beganInside)
        return;
    switch (event)
    {
        case SpriteTouchEvent::ReleaseInside:
            for (int32_t channel : kPopClickChannels)
                MessageDispatcher::Broadcast(channel, action, value, -1.0f, QuorlEngine::Vector3 {});
            break;
        case SpriteTouchEvent::ReleaseOutside:
        case SpriteTouchEvent::Exit: TweenSpriteScaleTo(layer, spriteId, EaseKind::OutQuad, 1.0f, kTouchTweenSeconds); break;
        case SpriteTouchEvent::Enter: TweenSpriteScaleTo(layer, spriteId, EaseKind::OutQuad, kPressedScale, kTouchTweenSeconds); break;
        default: break;
    }
}

void PopButton::Free()
{
    // A second call frees nothing, as the id is -1 and the layer null by then. Methods such as
    // Show use the layer without a check, so they must not be called after this.
    if (spriteId >= 0 && layer != nullptr)
        layer->FreeSprite(spriteId);
    spriteId = -1;
    batch = nullptr;
    layer = nullptr;
    owner = nullptr;
}

void RegisterPopButton(const char* image)
{
    Vaxo::Class<PopButton, SpriteObject>(image, "Game", "PopButton")
        VAXO_FIELDS(PopButton, action, batch, showDuration, hideDuration, value)
        VAXO_METHODS(PopButton, Init, Build, SetPosition, SetRotation, SetBaseScale, SetColor, SetTouchRadius)
        VAXO_METHODS(PopButton, SetTouchRect, Show, Hide)
        .Override<&PopButton::OnTouchBody>("OnTouch")
        .Method<&PopButton::Free>("Free");
}
}
