/*
 * Draws a button from up to three stacked quads and two curved labels on one sprite, and takes it
 * through hidden, shown and clicked. Build makes the parts at scale 0 with touch off; Show grows
 * the button and turns touch on, OnTouchBody passes a release inside to Click, and Hide shrinks
 * it. isShown and isClicked gate these steps, so after a click the button needs Hide and then Show
 * before it can be clicked again. Colours and labels are chosen once, in Build, from the kind, the
 * style and the current game mode.
 */
#include "Game/Flow/Widgets/ButtonWidget.h"

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Game/Flow/Widgets/RimLabels.h"
#include "Game/Flow/Widgets/SpriteScaleTween.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kClickChannels[] = {4, 5};
constexpr int32_t kMarkerChannels[] = {4, 5, 3};
constexpr float kMarkerDelay = 0.2f;
constexpr int32_t kClickSoundGroup = 3;
constexpr int32_t kLivesCount = 9;
constexpr int32_t kButtonReferenceScreenWidth = 1024;
constexpr float kClickedSpinGrowth = 3.5f;

int32_t Mode() { return Vaxo::Static<&GameState::mode>(); }

// Frame-table entries of the outer, middle and inner quads; none for styles the callers never use.
struct QuadColours
{
    int32_t outer, middle, inner;
};

// Picks the frame entries for a style and kind in the current mode; for a style outside 1 to 3 it
// answers false and leaves colours untouched.
bool ColoursFor(int32_t style, int32_t kind, QuadColours& colours)
{
    if (style < 1 || style > 3)
        return false;
    const int32_t mode = Mode();
    // The first match wins, so the special cases stand before the general style ones. Style 3 with
    // kind 5 gives 48, 44, 40, while style 3 with kind 1 falls through to 51, 50, 49 unless the
    // mode is 13, where it gets 43, 70, 71.
    if (style == 1 && mode == 5)
        colours = {63, 62, 61};
    else if (style == 1 && mode == 11)
        colours = {67, 66, 61};
    else if (style == 1 && mode == 12)
        colours = {43, 69, 41};
    else if (mode == 13 && kind == 1)
        colours = {43, 70, 71};
    else if ((mode == 13 || style == 3) && kind == 5)
        colours = {48, 44, 40};
    else if (style == 3)
        colours = {51, 50, 49};
    else if (style == 2)
        colours = {47, 46, 45};
    else
        colours = {43, 42, 41};
    return true;
}

constexpr RimLabel kNoLabel = {nullptr, 0, false, 0};

// Inwards from its start angle, five copies around the rim.
RimLabel AroundRim(VString* text) { return {text, 0, true, 4}; }

// The primary and secondary labels of a kind in the current mode.
void LabelsFor(int32_t kind, RimLabel& primary, RimLabel& secondary)
{
    const int32_t mode = Mode();
    primary = secondary = kNoLabel;
    // A kind without a case, such as 4, keeps both labels empty. Kind 0, and kind 5 outside mode
    // 15, set only a primary label.
    switch (kind)
    {
        case 0: primary = {GameText<ButtonLabel1Text>(), 2, true, 0}; break;
        case 1:
            if (mode == 13)
            {
                primary = AroundRim(GameText<ButtonLabel2Text>());
                // The count is written into the text here, so this label is fixed once it is
                // built.
                secondary = AroundRim(Vaxo::Format(GameText<ButtonLivesFormatText>(), kLivesCount));
                break;
            }
            primary = AroundRim(GameText<ButtonLabel3Text>());
            secondary = AroundRim(mode == 5    ? GameText<ButtonLabel4Text>()
                                  : mode == 11 ? GameText<ButtonLabel5Text>()
                                  : mode == 12 ? GameText<ButtonLabel6Text>()
                                               : GameText<ButtonLabel7Text>());
            break;
        case 2:
            primary = AroundRim(GameText<ButtonLabel8Text>());
            secondary = AroundRim(GameText<ButtonLabel9Text>());
            break;
        case 3:
            primary = AroundRim(GameText<ButtonLabel10Text>());
            secondary = AroundRim(GameText<ButtonLabel11Text>());
            break;
        case 5:
            if (mode == 15)
            {
                primary = AroundRim(GameText<ButtonLabel12Text>());
                secondary = AroundRim(GameText<ButtonLabel13Text>());
            }
            else
                primary = {GameText<ButtonLabel14Text>(), 3, true, 4};
            break;
        default: break;
    }
}

// Takes the text apart from the label because the fitting step supplies the text to draw, while
// copies, side and span still come from the label. Without a text it answers -1, which AttachParts
// skips.
QuadId AddLabel(const RimLabel& label, VString* text, float radius, float scale, float startAngle)
{
    if (text == nullptr)
        return -1;
    return Vaxo::Static<&GameState::uiFont>()->AddCircularText(text, label.copies, label.inside, label.span, Vector3 {}, scale, radius, startAngle);
}

QuadBatch* ButtonBatch() { return Vaxo::Static<&GameState::backdropBatch>(); }

// A width of exactly 1024 does not count as large; 1025 does.
bool IsLargeScreen() { return QuorlEngine::Screen::get_width() > kButtonReferenceScreenWidth; }
}

ButtonWidget* ButtonWidget::New(VObject* owner, SpriteLayer* layer, int32_t kind, int32_t style)
{
    auto* button = Vaxo::New<ButtonWidget>();
    button->Init(owner, layer, kind, style);
    return button;
}

void ButtonWidget::Init(VObject* creator, SpriteLayer* onLayer, int32_t buttonKind, int32_t buttonStyle)
{
    // The resting size of a shown button; Show, Hide and the touch and click tweens all work from
    // it.
    shownScale = 0.9f;
    style = -1;
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    // Set before Build, which chooses the colours and labels by kind.
    kind = buttonKind;
    Build(buttonStyle);
}

void ButtonWidget::Build(int32_t buttonStyle)
{
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, kTouchRadius);
    // Saved while the circle still has its full radius. The end of Build sets the radius to 0, and
    // Show needs the saved value to bring it back.
    layer->SaveTouchRadius(spriteId);
    style = buttonStyle;
    // UpdateSpin adds these steps on each call and makes them larger on a clicked button of kind
    // 0; their starting values come from here.
    quadSpinStep = Vector3 {0.0f, 0.0f, -0.2f};
    outerSpinStep = Vector3 {0.0f, 0.0f, -0.5f};
    labelSpinStep = -0.5f;
    MakeQuads();
    MakeLabels();
    // Comes after MakeQuads and MakeLabels because it attaches whatever ids they left, and -1
    // marks a part that was not made.
    AttachParts();
    // The button starts invisible and, with its touch circle off below, cannot be touched until
    // Show.
    layer->SetScale(spriteId, 0.0f);
    if (kind == 0)
        ButtonBatch()->SetVisible(innerQuad, false, false);
    layer->SetBaseScale(spriteId, Vaxo::Static<&ScreenMetrics::buttonBaseScale>());
    layer->SetTouchCircle(spriteId, false, 0.0f);
}

void ButtonWidget::MakeQuads()
{
    // Set first so that a style without colours leaves no quads for AttachParts to attach.
    innerQuad = middleQuad = outerQuad = -1;
    QuadColours colours {};
    if (!ColoursFor(style, kind, colours))
        return;
    QuadBatch* batch = ButtonBatch();
    outerQuad = batch->AddQuadFromTemplate(FrameTable::GetFrame(colours.outer), Vector3 {});
    middleQuad = batch->AddQuadFromTemplate(FrameTable::GetFrame(colours.middle), Vector3 {});
    innerQuad = batch->AddQuadFromTemplate(FrameTable::GetFrame(colours.inner), Vector3 {});
    batch->SetPositionOrOffset(innerQuad, 0, Vector3 {0.0f, 0.0f, -10.0f});
    // The three quads share a batch, so each gets its own draw order: 0 for the inner, 1 for the
    // middle and 2 for the outer.
    batch->SetDrawOrder(innerQuad, 0, false);
    batch->SetDrawOrder(middleQuad, 1, false);
    batch->SetDrawOrder(outerQuad, 2, false);
}

void ButtonWidget::MakeLabels()
{
    RimLabel primary, secondary;
    LabelsFor(kind, primary, secondary);
    primaryLabel = secondaryLabel = -1;
    // Without a primary label the secondary one is not made either, and both ids stay -1.
    if (primary.text == nullptr)
        return;
    // Both labels are fitted together and share one scale, while each gets its own radius within
    // the label band.
    const RimLayout layout = FitAroundRim(Vaxo::Static<&GameState::uiFont>(), primary, secondary, kLabelScale, {kLabelBandInner, kLabelBandOuter});
    primaryLabel = AddLabel(primary, layout.first, layout.firstRadius, layout.scale, 0.0f);
    // Starts half a turn from the primary label, so the two begin on opposite sides of the rim.
    secondaryLabel = AddLabel(secondary, layout.second, layout.secondRadius, layout.scale, 180.0f);
}

void ButtonWidget::AttachParts()
{
    // Labels live in the font's own batch, not in the one that holds the button's quads, so they
    // are attached with that batch.
    QuadBatch* labels = Vaxo::Static<&GameState::uiFont>()->quadBatch;
    for (QuadId quad : {innerQuad, middleQuad, outerQuad})
        if (quad >= 0)
            layer->AddQuadToBatch(spriteId, quad, ButtonBatch());
    if (primaryLabel >= 0)
        layer->AddQuadToBatch(spriteId, primaryLabel, labels);
    if (kind != 0 && secondaryLabel >= 0)
        layer->AddQuadToBatch(spriteId, secondaryLabel, labels);
}

void ButtonWidget::Show()
{
    // A clicked button still counts as shown, so Show does nothing for it until Hide has run.
    if (isShown)
        return;
    isShown = true;
    // Ends a shrink left over from Hide or a click, which would otherwise work against the growth.
    layer->StopTweens(spriteId);
    TweenSpriteScale(layer, spriteId, EaseKind::OutElastic, 0.0f, shownScale, 1.0f, 0.0f);
    isClicked = false;
    // The remembered radius holds the large screen's factor, which the layer applies again.
    float radius = layer->GetSavedTouchRadius(spriteId);
    // With a saved radius of 120 and a factor of 2, 60 is passed on and the layer brings it back
    // to 120.
    if (IsLargeScreen())
        radius /= Vaxo::Static<&ScreenMetrics::scale>();
    layer->SetTouchCircle(spriteId, true, radius);
}

void ButtonWidget::Hide()
{
    if (!isShown)
        return;
    isShown = false;
    layer->StopTweens(spriteId);
    // Holds for 0.1 s and then shrinks for 0.2 s, so the button is gone 0.3 s after the call.
    // Touch is switched off at once, not at the end.
    TweenSpriteScale(layer, spriteId, EaseKind::InBack, shownScale, 0.0f, 0.2f, 0.1f);
    layer->SetTouchCircle(spriteId, false, 0.0f);
}

void ButtonWidget::OnTouchBody(int32_t touchEvent, bool beganInside, int32_t)
{
    layer->StopTweensOfKind(spriteId, static_cast<int32_t>(SpriteTweenKind::Scale));
    if (!isShown || isClicked)
        return;
    const auto event = static_cast<SpriteTouchEvent>(touchEvent);
    // A press swells the button, and so does a finger that slides back in, provided its touch
    // began inside. A finger that began elsewhere and slides in changes nothing.
    if (event == SpriteTouchEvent::Press || (beganInside && event == SpriteTouchEvent::Enter))
        TweenSpriteScaleTo(layer, spriteId, EaseKind::OutElastic, kSwell * shownScale, 0.25f);
    else if (beganInside && event == SpriteTouchEvent::ReleaseInside)
        Click();
    else if (beganInside && (event == SpriteTouchEvent::ReleaseOutside || event == SpriteTouchEvent::Exit))
        TweenSpriteScaleTo(layer, spriteId, EaseKind::OutElastic, shownScale, 0.25f);
}

void ButtonWidget::Click()
{
    // Click is also registered by name and can be called without a touch, so it tests the state
    // itself.
    if (!isShown || isClicked)
        return;
    // Sets isClicked before any message goes out, so a listener that calls Click again in response
    // is turned away.
    PlayClickAnimation();
    // This case sends the marker text on three channels after 0.2 s and returns, so neither the
    // click sound nor the ordinary click message follows.
    if (kind == 5 && Mode() == 15)
    {
        for (int32_t channel : kMarkerChannels)
            MessageDispatcher::SendDelayed(channel, GameText<ArrowMarkerText>(), 1, -1.0f, Vector3 {}, kMarkerDelay);
        return;
    }
    if (style == 1 && Mode() == 15)
        RandomSoundGroups::PlayGroup(kClickSoundGroup);
    SendClick();
}

void ButtonWidget::SendClick()
{
    // Sent on both channels without a delay, unlike the marker messages in Click.
    for (int32_t channel : kClickChannels)
        MessageDispatcher::Broadcast(channel, GameText<ButtonClickText>(), -1, -1.0f, Vector3 {});
}

void ButtonWidget::PlayClickAnimation()
{
    // Clears the swell from the press so that the click's own tweens start alone.
    layer->StopTweens(spriteId);
    if (kind == 0)
    {
        // The layer plays a sprite's tweens in the order they were added and a waiting tween holds
        // its start: the button bounces back to its size, holds, then shrinks between 1 and 1.5 s.
        TweenSpriteScale(layer, spriteId, EaseKind::InQuad, shownScale, 0.0f, 0.5f, 1.0f);
        TweenSpriteScale(layer, spriteId, EaseKind::OutElastic, kSwell * shownScale, shownScale, 0.25f, 0.0f);
    }
    else
        TweenSpriteScale(layer, spriteId, EaseKind::InOutCubic, kSwell * shownScale, 0.0f, 0.25f, 0.0f);
    // Blocks further touches and clicks; Show clears it.
    isClicked = true;
}

void ButtonWidget::UpdateSpin()
{
    if (isClicked && kind == 0)
    {
        // Growth follows frame time: at 60 frames a second each step is multiplied by about 1.058,
        // which makes it roughly 30 times larger after one second.
        const float growth = 1.0f + kClickedSpinGrowth * QuorlEngine::Time::get_deltaTime();
        quadSpinStep = quadSpinStep * growth;
        outerSpinStep = outerSpinStep * growth;
        labelSpinStep *= growth;
    }
    BitmapFont* font = Vaxo::Static<&GameState::uiFont>();
    // The labels begin with the same step of -0.5 as the outer quad and grow by the same factor,
    // while the inner and middle quads turn more slowly at -0.2.
    font->RotateTextBy(primaryLabel, labelSpinStep);
    font->RotateTextBy(secondaryLabel, labelSpinStep);
    QuadBatch* batch = ButtonBatch();
    batch->RotateBy(innerQuad, quadSpinStep.x, quadSpinStep.y, quadSpinStep.z);
    batch->RotateBy(middleQuad, quadSpinStep.x, quadSpinStep.y, quadSpinStep.z);
    batch->RotateBy(outerQuad, outerSpinStep.x, outerSpinStep.y, outerSpinStep.z);
}

VArrayOf<bool>* ButtonWidget::GetPartFlags()
{
    // A new array on every call, so a caller may change it without affecting the button. Only the
    // first two of its three flags are set here.
    VArrayOf<bool>* flags = Vaxo::NewArrayOf<bool>(3);
    Vaxo::ArrayAt<bool>(flags, 0) = Vaxo::ArrayAt<bool>(flags, 1) = true;
    return flags;
}

VArrayOf<float>* ButtonWidget::GetPartNumbers()
{
    // Also new on every call; the first two of the four numbers are filled in.
    VArrayOf<float>* numbers = Vaxo::NewArrayOf<float>(4);
    Vaxo::ArrayAt<float>(numbers, 0) = 1.0f;
    Vaxo::ArrayAt<float>(numbers, 1) = 0.4f;
    return numbers;
}

void RegisterButtonWidget(const char* image)
{
    using B = ButtonWidget;
    // UpdateSpin is registered as the override of OnSpriteUpdate, so a rename in C++ must leave
    // that string as it is.
    Vaxo::Class<B, SpriteObject>(image, "Game", "ButtonWidget")
        VAXO_FIELDS(B, innerQuad, middleQuad, outerQuad, quadSpinStep, outerSpinStep, labelSpinStep, isShown)
        VAXO_FIELDS(B, primaryLabel, secondaryLabel, shownScale, kind, style, isClicked)
        VAXO_METHODS(B, Init, Show, Hide, Click)
        .Override<&B::UpdateSpin>("OnSpriteUpdate")
        .Override<&B::OnTouchBody>("OnTouch")
        VAXO_METHODS(B, Build, PlayClickAnimation, GetPartCount, GetPartFlags, GetPartNumbers);
}
}
