/*
 * Builds a touchable sprite from one quad and two font texts, and turns a completed touch into a
 * pause request. Init creates the parts and keeps their ids, which the caption setters later use
 * to replace the text in place. Touches go through the shared button helper, which decides when
 * Click runs. The round is read from the game state at creation, so a later round needs
 * SetCircleCaption to show.
 */
#include "Game/Screens/CaptionButton.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/WidgetScale.h"
#include "Game/Sprites/BitmapFont.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"

using namespace Vaxo::Literals;

namespace Game
{
namespace
{
constexpr QuorlEngine::Vector3 kCaptionPosition = {-2.0f, -2.0f, 0.0f};
constexpr float kCaptionTextScale = 0.75f;
// The circle values are shared by Init and SetCircleCaption, so a replaced caption keeps the
// radius, scale and start angle of the first.
constexpr float kCircleScale = 0.5f;
constexpr float kCircleRadius = 70.0f;
constexpr float kCircleStartAngle = 0.0f;
constexpr int32_t kCircleCopies = 0;
constexpr bool kCircleInside = false;
constexpr int32_t kCircleSpanMode = 4;
constexpr int32_t kSingleRoundMode = 13;
constexpr float kCaptionPulseFrom = 1.0f;
constexpr float kCaptionPulseTo = 2.0f;
constexpr float kCaptionPulseSeconds = 0.1f;
}

CaptionButton* CaptionButton::New(VObject* owner, SpriteLayer* layer, QuadBatch* quadBatch, BitmapFont* font, QuadFrame frame)
{
    auto* button = Vaxo::New<CaptionButton>();
    button->Init(owner, layer, quadBatch, font, frame);
    return button;
}

void CaptionButton::Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* batch, BitmapFont* captionFont, QuadFrame frame)
{
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    quadBatch = batch;
    font = captionFont;
    // The sprite has to exist first, since the behaviour, touch circle, quad and texts below are
    // all attached by its id.
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, GameTuning::touchRadius);
    quad = layer->AddColoredQuad(spriteId, quadBatch, frame, QuorlEngine::Vector3 {});
    captionText = font->AddText(GameText<CaptionButtonText>(), kTextAlignCentre, kTextAlignCentre, kCaptionPosition, kCaptionTextScale);
    AttachText(captionText);
    circleText = font->AddCircularText(RoundCaption(), kCircleCopies, kCircleInside, kCircleSpanMode, QuorlEngine::Vector3 {}, kCircleScale, kCircleRadius,
                                       kCircleStartAngle);
    AttachText(circleText);
    layer->SetBaseScale(spriteId, ScreenMetrics::buttonBaseScale);
}

// The text is drawn from the font's own batch, not from quadBatch, so that batch is named when the
// text is tied to the sprite. Once tied, it belongs to the same sprite as the button's quad.
void CaptionButton::AttachText(int32_t text)
{
    layer->AddQuadToBatch(spriteId, text, font->quadBatch);
    font->SetTextColor(text, 1.0f, 1.0f, 1.0f, 1.0f);
}

VString* CaptionButton::RoundCaption()
{
    // Mode 13 gets the final-round caption whatever the round number says, so this test must come
    // before the switch.
    if (Vaxo::Static<&GameState::mode>() == kSingleRoundMode)
        return GameText<FinalRoundCaptionText>();
    switch (Vaxo::Static<&GameState::round>())
    {
        case 1: return GameText<FirstRoundCaptionText>();
        case 2: return GameText<SecondRoundCaptionText>();
        case 3: return GameText<FinalRoundCaptionText>();
        // Rounds outside 1 to 3 leave the circle without a round name; round 4, for example, gives
        // an empty string.
        default: return u""_vs;
    }
}

// Alignment and scale are passed again with the new text and must match those in Init, or the
// caption would shift or change size.
void CaptionButton::SetCaption(VString* text) { font->SetText(captionText, text, kTextAlignCentre, kTextAlignCentre, kCaptionTextScale); }

void CaptionButton::SetCircleCaption(VString* text)
{
    font->SetCircularText(circleText, text, kCircleCopies, kCircleInside, kCircleSpanMode, kCircleScale, kCircleRadius, kCircleStartAngle);
}

void CaptionButton::Pulse()
{
    // Scales from 1 to 2 in 0.1 s, with ping-pong for the way back. A negative id means no tween
    // was added, so there is nothing to set.
    const TweenId tween = AddWidgetScaleTween(layer, spriteId, EaseKind::OutQuad, kCaptionPulseFrom, kCaptionPulseTo, kCaptionPulseSeconds, 0.0f);
    if (tween >= 0)
        layer->tweenPool->SetPingPong(tween);
}

void CaptionButton::OnTouchBody(int32_t touchEvent, bool pressed, int32_t)
{
    // The helper handles the swelling and shrinking, and its true result is the only thing that
    // leads to a click from a touch.
    if (FollowButtonTouch(layer, spriteId, touchEvent, pressed))
        Click();
}

void CaptionButton::Click()
{
    // Click is also registered as a method of its own, so it can run without a touch; with no
    // sprite it neither asks for a pause nor plays the clip.
    if (spriteId == -1)
        return;
    // Ends any scale tween still running from the touch or from Pulse before the pause is
    // requested.
    StopWidgetScaleTweens(layer, spriteId);
    MessageDispatcher::Send(kCommandChannel, GameText<PauseRequestText>());
    GameAudio::PlayClip(Vaxo::Static<&GameState::playerClip>(), 1.0f);
}

void RegisterCaptionButton(const char* image)
{
    using B = CaptionButton;
    Vaxo::Class<B, SpriteObject>(image, "Game", "CaptionButton")
        VAXO_FIELDS(B, quadBatch, font, quad, captionText, circleText)
        VAXO_METHODS(B, Init, SetCaption, SetCircleCaption, Pulse)
        .Override<&B::OnTouchBody>("OnTouch")
        VAXO_METHODS(B, Click, RoundCaption);
}
}
