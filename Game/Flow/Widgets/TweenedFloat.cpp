/*
 * Drives a model's brightness and size from scalar tweens in a small pool of its own. The fade and
 * scale methods add a tween and keep its id; the sprite's update then advances the pool, copies
 * the current values to the sprite's colour and the model's scale, and forgets the ids of tweens
 * that have ended. An id of -1 means that nothing is tweened. Init has to come first, since it
 * makes the pool and the sprite that the other methods use.
 */
#include "Game/Flow/Widgets/TweenedFloat.h"

#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Renderer.h"

namespace Game
{
namespace
{
// A model's renderers may sit on its parts rather than its root: every one of them, hidden
// parts too, follows.
void SetModelShown(QuorlEngine::GameObject* model, bool shown)
{
    VArrayOf<QuorlEngine::Component*>* renderers = model->GetComponentsInChildren(QuorlEngine::TypeOf<QuorlEngine::Renderer>(), true);
    for (int32_t i = 0; i < Vaxo::ArrayLength(renderers); ++i)
        static_cast<QuorlEngine::Renderer*>(Vaxo::ArrayAt<QuorlEngine::Component*>(renderers, i))->set_enabled(shown);
}

// The fades from the current brightness ease in and out; the tweens between given values ease in.
constexpr int32_t kFadeEasing = static_cast<int32_t>(EaseKind::InOutQuad);
constexpr int32_t kTweenEasing = static_cast<int32_t>(EaseKind::InQuad);
constexpr float kPopInSeconds = 2.0f;
constexpr float kShrinkSeconds = 0.5f;
}

TweenedFloat* TweenedFloat::New(VObject* owner, SpriteLayer* layer, QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position)
{
    auto* prop = Vaxo::New<TweenedFloat>();
    prop->Init(owner, layer, modelPrefab, position);
    return prop;
}

void TweenedFloat::Init(VObject* creator, SpriteLayer* onLayer, QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position)
{
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    colour = QuorlEngine::Color {1.0f, 1.0f, 1.0f, 1.0f};
    tweens = Vector3TweenPool::New(kPoolSize);
    Build(modelPrefab, position);
}

void TweenedFloat::Build(QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position)
{
    tweenId = -1;
    scaleTweenId = -1;
    spriteId = layer->CreateSpriteAt(kSpriteKind, position);
    model = layer->AttachModel(spriteId, modelPrefab, 1.0f);
    layer->SetBehaviour(spriteId, this);
    model->set_layer(kModelLayer);
    // The sprite starts black, so a first fade in rises from 0.
    layer->SetColorAndMaterial(spriteId, model, 0.0f, 0.0f, 0.0f, 1.0f);
}

void TweenedFloat::OnSpriteUpdateBody()
{
    // A tween that ends in this update is no longer active after it, yet its end value is shown;
    // then its record is free for the next tween and no longer ours to read.
    const bool running = tweens->activeCount > 0;
    tweens->Update();
    if (!running)
        return;
    if (scaleTweenId != -1)
    {
        // A scalar tween is read from the x component of the pool's vector value.
        SetModelScale(tweens->GetCurrent(scaleTweenId).x);
        ForgetIfEnded(scaleTweenId);
    }
    // Size can be tweened alone; the colour is then left as it stands.
    if (tweenId == -1)
        return;
    const float v = tweens->GetCurrent(tweenId).x;
    layer->SetColor(spriteId, true, v, v, v, 1.0f);
    ForgetIfEnded(tweenId);
}

// Takes the id by reference so that the caller's own field is cleared. A kept id could later point
// at a record that another tween has taken over.
void TweenedFloat::ForgetIfEnded(TweenId& tween)
{
    if (!tweens->IsActive(tween))
        tween = -1;
}

// Empties the pool and drops both ids, then stops the layer's own tweens on the sprite, if there
// is one. Colour and size stay where the last update left them.
void TweenedFloat::StopFade()
{
    tweens->Reset();
    tweenId = -1;
    scaleTweenId = -1;
    if (spriteId >= 0)
        layer->StopTweens(spriteId);
}

void TweenedFloat::ResetToBlack()
{
    StopFade();
    // Written straight to the record, which is where Brightness reads, so the next fade starts
    // from 0.
    layer->Record(spriteId).color = QuorlEngine::Color {0.0f, 0.0f, 0.0f, 1.0f};
}

float TweenedFloat::Brightness() { return layer->Record(spriteId).color.r; }

// Leaves the old id in tweenId, so a caller must give that field a new value at once, as Tween and
// ShowOwnColours do.
void TweenedFloat::RemoveShownTween()
{
    if (tweenId != -1)
        tweens->Remove(tweenId);
}

// Show replaces the id, so an earlier fade still in the pool no longer reaches the sprite. From a
// brightness of 0.8 this one runs from 0.8 to 0.5 in 1 s.
void TweenedFloat::FadeToHalf() { Show(tweens->AddScalarTween(kFadeEasing, Brightness(), 0.5f, 1.0f, 0.0f)); }

// The starting brightness is read at the call, not when the delay is over.
void TweenedFloat::FadeOut(float delay) { Show(tweens->AddScalarTween(kFadeEasing, Brightness(), 0.0f, 0.5f, delay)); }

void TweenedFloat::FadeTo(float duration, float target) { Show(tweens->AddScalarTween(kFadeEasing, Brightness(), target, duration, 0.0f)); }

void TweenedFloat::FadeIn() { FadeTo(1.0f, 1.0f); }

void TweenedFloat::FadeInOver(float duration) { FadeTo(duration, 1.0f); }

void TweenedFloat::FadeFromBlack()
{
    // Emptying the pool first leaves this fade as its sole tween, and the start is a fixed 0
    // whatever the sprite shows.
    StopFade();
    Show(tweens->AddScalarTween(kFadeEasing, 0.0f, 1.0f, 2.0f, 0.0f));
}

void TweenedFloat::Pulse()
{
    Show(tweens->AddScalarTween(kFadeEasing, Brightness(), 0.25f, 1.0f, 0.0f));
    // Needs the id that Show has just stored. The swing's upper end is the brightness at the call:
    // from 0.9 it runs between 0.9 and 0.25.
    tweens->SetPingPong(tweenId);
}

void TweenedFloat::TweenTo(float from, float to) { Tween(from, to, 0.5f); }

void TweenedFloat::FadeFrom(float from) { TweenTo(from, 0.0f); }

void TweenedFloat::Tween(float from, float to, float duration)
{
    // The old tween goes before the new one is added, so its place in the pool is free again. As
    // the start is given, the brightness may jump to it.
    RemoveShownTween();
    Show(tweens->AddScalarTween(kTweenEasing, from, to, duration, 0.0f));
}

void TweenedFloat::HideModel() { SetModelShown(model, false); }

void TweenedFloat::ShowModel() { SetModelShown(model, true); }

void TweenedFloat::ResetPose()
{
    StopFade();
    SetModelScale(1.0f);
    ShowOwnColours();
}

void TweenedFloat::PopIn()
{
    // Also ends a scale tween in progress, so the growth from 0 has no rival.
    StopFade();
    ShowOwnColours();
    StartScaleTween(0.0f, 1.0f, kPopInSeconds, 0.0f);
}

void TweenedFloat::ScaleTo(float duration, float target)
{
    ShowOwnColours();
    // Starts from the size now shown, so a model caught at 0.4 goes on from 0.4 without a jump.
    StartScaleTween(ModelScale(), target, duration, 0.0f);
}

// Leaves the colours alone, so a brightness fade can run on beside the shrinking. The starting
// size is read now, before the delay.
void TweenedFloat::ShrinkAway(float delay) { StartScaleTween(ModelScale(), 0.0f, kShrinkSeconds, delay); }

float TweenedFloat::ModelScale() { return layer->Record(spriteId).modelScale; }

// The model's size is the sprite's scale times this factor, so the layer's own scale tweens on
// the sprite (the arena's growth to its tuned size) still apply on top.
void TweenedFloat::SetModelScale(float scale)
{
    SpriteRecord& sprite = layer->Record(spriteId);
    sprite.modelScale = scale;
    // Setting the sprite's unchanged scale again makes the layer apply the new factor: a sprite
    // scale of 2 with a factor of 0.5 draws the model at 1.
    layer->SetScale(spriteId, sprite.scale);
}

// A brightness fade still running would darken the model again.
void TweenedFloat::ShowOwnColours()
{
    RemoveShownTween();
    // RemoveShownTween does not clear the id; left set, it would have the next update write over
    // the white.
    tweenId = -1;
    layer->SetColor(spriteId, true, 1.0f, 1.0f, 1.0f, 1.0f);
}

void TweenedFloat::StartScaleTween(float from, float to, float duration, float delay)
{
    // Keeps at most one scale tween in the pool, so two never compete for the size.
    if (scaleTweenId != -1)
        tweens->Remove(scaleTweenId);
    scaleTweenId = tweens->AddScalarTween(kFadeEasing, from, to, duration, delay);
}

void RegisterTweenedFloat(const char* image)
{
    using T = TweenedFloat;
    // The update body is bound under the name OnSpriteUpdate, the virtual method it overrides; the
    // other methods keep their C++ names.
    Vaxo::Class<T, SpriteObject>(image, "Game", "TweenedFloat")
        VAXO_FIELDS(T, colour, model, tweens, tweenId, scaleTweenId)
        VAXO_METHODS(T, Init, Build)
        .Override<&T::OnSpriteUpdateBody>("OnSpriteUpdate")
        VAXO_METHODS(T, StopFade, ResetToBlack, FadeToHalf, FadeOut, FadeTo, FadeIn, FadeInOver, FadeFromBlack, Pulse)
        VAXO_METHODS(T, TweenTo, FadeFrom, Tween, HideModel, ShowModel, ResetPose, PopIn, ScaleTo, ShrinkAway);
}
}
