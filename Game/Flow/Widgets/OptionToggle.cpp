/*
 * Runs a button made of one sprite with three quads, whose look and resting scale follow its on
 * state. Touches reach ToggleNow through OnTouchBody, and messages reach it through OnMessage and
 * Toggle; it flips the state, stores it in the game state's flags and announces it. Scale changes
 * are described by ScaleSpec and started by ApplySpec. Init must run first, and ReleaseBody ends
 * the toggle's use.
 */
#include "Game/Flow/Widgets/OptionToggle.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/Message.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Widgets/SpriteScaleTween.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kBackFrame = 67;
constexpr float kBackScale = 1.2f;
constexpr float kShownBaseScale = 0.9f;
constexpr float kShrinkStart = 1.1f;
}

void OptionToggle::InitStatics()
{
    // Replaces the zeros from the header. An on toggle rests at 1.0 and an off one at 0.8; a press
    // swells either to 1.15.
    pressScale = 1.15f;
    onScale = 1.0f;
    offScale = 0.8f;
}

OptionToggle* OptionToggle::New(VObject* owner, SpriteLayer* layer, QuadBatch* quads, int32_t option, int32_t iconFrame, int32_t ringFrame,
                                VString* onAnnouncement, VString* offAnnouncement, bool initiallyOn)
{
    auto* toggle = Vaxo::New<OptionToggle>();
    toggle->Init(owner, layer, quads, option, iconFrame, ringFrame, onAnnouncement, offAnnouncement, initiallyOn);
    return toggle;
}

void OptionToggle::Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quads, int32_t option, int32_t iconFrame, int32_t ringFrame,
                        VString* onAnnouncement, VString* offAnnouncement, bool initiallyOn)
{
    pressDuration = 0.3f;
    appearDuration = 0.5f;
    debounce = 0.2f;
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    batch = quads;
    // Used unchecked against the length of GameState::modifierEnabled in this class, so the caller
    // must know the flag exists, as OptionPanel does from its count test.
    optionIndex = option;
    onText = onAnnouncement;
    offText = offAnnouncement;
    on = initiallyOn;
    // Comes after the layer, batch and on state are set, since BuildBody reads them all.
    Build(iconFrame, ringFrame);
    enabled = false;
}

void OptionToggle::BuildBody(int32_t iconFrame, int32_t ringFrame)
{
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, GameTuning::touchRadiusLarge);
    backQuad = layer->AddColoredQuad(spriteId, batch, ColorTable::Get(kBackFrame), Vector3 {5.0f, 0.0f, 0.0f});
    batch->SetScale(backQuad, kBackScale);
    iconQuad = layer->AddColoredQuad(spriteId, batch, ColorTable::Get(iconFrame), Vector3 {});
    ringQuad = layer->AddColoredQuad(spriteId, batch, ColorTable::Get(ringFrame), Vector3 {});
    batch->SetDrawOrder(iconQuad, 12, true);
    batch->SetDrawOrder(ringQuad, 11, true);
    batch->SetDrawOrder(backQuad, 10, true);
    // Needs the quads made above, as it only switches their visibility.
    if (on)
        ShowOn();
    else
        ShowOff();
    layer->SetScale(spriteId, 0.0f);
    layer->SetBaseScale(spriteId, 0.0f);
    MessageDispatcher::AddListener(this, kChannel);
}

void OptionToggle::ShowQuads(int32_t shown, int32_t hidden)
{
    batch->SetVisible(hidden, false, true);
    batch->SetVisible(shown, true, true);
}

void OptionToggle::ShowOnBody()
{
    // On shows the ring and off shows the back; the icon is visible in both states.
    ShowQuads(ringQuad, backQuad);
    batch->SetVisible(iconQuad, true, true);
}

void OptionToggle::ShowOffBody()
{
    ShowQuads(backQuad, ringQuad);
    batch->SetVisible(iconQuad, true, true);
}

void OptionToggle::AppearBody()
{
    // Starts from the present scale rather than 0, which covers a toggle called back in
    // mid-shrink.
    ApplySpec(ScaleSpec(CurrentScale(), TargetScale(), appearDuration, appearDelay));
    layer->SetBaseScale(spriteId, GameTuning::layoutScale * kShownBaseScale);
}

void OptionToggle::DisappearBody()
{
    // Starts a tenth larger, then shrinks: an on toggle at 1.0 goes from 1.1 to 0, an off one at
    // 0.8 from 0.88.
    ApplySpec(ScaleSpec(kShrinkStart * CurrentScale(), 0.0f, appearDuration, 0.0f));
    layer->SetBaseScale(spriteId, 0.0f);
}

bool OptionToggle::IsFlippedByBody(VString* text)
{
    // Matches the text of the state this toggle is in now. Take A on and B off with the same two
    // texts: A going off sends the off text, B matches it and goes on.
    return Vaxo::StringEquals(text, on ? onText : offText);
}

void OptionToggle::SetPosition(Vector3 position) { layer->SetPosition(spriteId, position); }

float OptionToggle::CurrentScale() { return CurrentSpriteScale(layer, spriteId); }

void OptionToggle::Toggle()
{
    layer->StopTweensOfKind(spriteId, kScaleTween);
    ToggleNow(CurrentScale());
}

void OptionToggle::ToggleNow(float fromScale)
{
    const float now = QuorlEngine::Time::get_time();
    // With the debounce of 0.2, a flip at 10.0 s blocks further ones until the clock has passed
    // 10.2 s.
    if (lastToggleTime < now - debounce)
    {
        // Must be set before Send: the toggle's own text matches its new state, so only a fresh
        // time here keeps it from flipping straight back.
        lastToggleTime = now;
        if (on)
            ShowOff();
        else
            ShowOn();
        on = !on;
        Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::modifierEnabled>(), optionIndex) = on;
        GameAudio::PlayClip(Vaxo::Static<&GameState::playerClip>(), 1.0f);
        MessageDispatcher::Send(kChannel, on ? onText : offText);
    }
    // Runs even when the flip was held off, so a pressed toggle still returns from 1.15 to its
    // resting scale. TargetScale reads the state after any flip.
    ApplySpec(ScaleSpec(fromScale, TargetScale(), pressDuration, 0.0f));
}

void OptionToggle::SetAlpha(float alpha)
{
    // Includes the quad that is hidden now, so a later flip shows it with the same alpha.
    for (int32_t quad : {iconQuad, ringQuad, backQuad})
        batch->SetAlpha(quad, alpha);
}

void OptionToggle::ReleaseBody()
{
    StopTweens();
    layer->FreeSprite(spriteId);
    // Ends the listening begun in BuildBody; otherwise a message could still lead Toggle to the
    // freed sprite. The owner must drop the toggle after this, as OptionPanel::Release does.
    MessageDispatcher::RemoveListener(this);
}

void OptionToggle::StopTweens() { layer->StopTweens(spriteId); }

void OptionToggle::OnMessage(int32_t slot)
{
    // Copied out of the slot, since Toggle may send further messages while this one is being
    // handled.
    const Message message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    if (message.id == kChannel && message.text != nullptr && IsFlippedBy(message.text))
        Toggle();
}

void OptionToggle::OnTouchBody(int32_t kind, bool inside, int32_t)
{
    if (!enabled)
        return;
    const float s = CurrentScale();
    layer->StopTweensOfKind(spriteId, kScaleTween);
    const TweenSpec press = ScaleSpec(s, pressScale, pressDuration, 0.0f);
    const TweenSpec settle = ScaleSpec(s, TargetScale(), pressDuration, 0.0f);
    switch (static_cast<SpriteTouchEvent>(kind))
    {
        // A press swells the toggle without looking at inside; the other events act only when it
        // is true.
        case SpriteTouchEvent::Press: ApplySpec(press); break;
        case SpriteTouchEvent::ReleaseInside:
            // No settle here: a flip changes the resting scale, so ToggleNow works out the target
            // itself, 0.8 for a toggle that was on.
            if (inside)
                ToggleNow(s);
            break;
        case SpriteTouchEvent::ReleaseOutside:
        case SpriteTouchEvent::Exit:
            if (inside)
                ApplySpec(settle);
            break;
        case SpriteTouchEvent::Enter:
            if (inside)
                ApplySpec(press);
            break;
        default: break;
    }
}

TweenSpec OptionToggle::ScaleSpec(float from, float to, float duration, float delay)
{
    return TweenSpec {kScaleTween, kEasing, UniformScale(from), UniformScale(to), duration, delay};
}

void OptionToggle::ApplySpec(TweenSpec spec) { layer->AddTween(spriteId, spec.kind, spec.easing, spec.start, spec.end, spec.duration, spec.delay); }

void RegisterOptionToggle(const char* image)
{
    using T = OptionToggle;
    // The bodies go in under the names VAXO_DISPATCH gives them in the header, such as Build for
    // BuildBody; keep the two in step when renaming.
    Vaxo::Class<T, SpriteObject>(image, "Game", "OptionToggle")
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, batch, onText, offText, optionIndex, on, iconQuad, ringQuad, backQuad, enabled, pressDuration)
        VAXO_FIELDS(T, appearDuration, lastToggleTime, debounce, appearDelay)
        .StaticField<&T::pressScale>("pressScale", kVFieldAttrPrivate)
        .StaticField<&T::onScale>("onScale", kVFieldAttrPrivate)
        .StaticField<&T::offScale>("offScale", kVFieldAttrPrivate)
        .ClassConstructor(&T::InitStatics)
        .Method<&T::Init>("Init")
        .Virtual<&T::BuildBody>("Build")
        .Virtual<&T::ShowOnBody>("ShowOn")
        .Virtual<&T::ShowOffBody>("ShowOff")
        .Virtual<&T::AppearBody>("Appear")
        .Virtual<&T::DisappearBody>("Disappear")
        .Virtual<&T::IsFlippedByBody>("IsFlippedBy")
        VAXO_METHODS(T, SetPosition, set_AppearDelay, get_AppearDuration, Enable, Disable, set_Enabled, get_Enabled)
        VAXO_METHODS(T, TargetScale, CurrentScale, Toggle, ToggleNow, SetAlpha)
        .Virtual<&T::ReleaseBody>("Release")
        .Method<&T::OnMessage>("OnMessage")
        .Override<&T::OnTouchBody>("OnTouch")
        VAXO_METHODS(T, ApplySpec, StopTweens);
}
}
