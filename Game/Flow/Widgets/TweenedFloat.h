#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteObject.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/GameObject.h"

// A sprite that carries a 3D model and fades it between black and full brightness: one scalar,
// the brightness, tweened on the prop's own pool of three and written every frame to the
// sprite's colour as (v, v, v, 1), which the sprite layer passes on to the model's material. Every
// fade starts from the brightness the sprite's colour holds; only the newest tween is shown. A new
// prop is dark until it is faded in.
//
// The scenery props and the arena also stage their entrance and exit by size: a second scalar on
// the same pool scales the model, and these staging tweens give the model back its own colours,
// so a prop grows in from nothing instead of rising out of black.
namespace Game
{
struct TweenedFloat : SpriteObject
{
    static constexpr int32_t kSpriteKind = 4;
    static constexpr int32_t kModelLayer = 9;
    static constexpr int32_t kPoolSize = 3;

    QuorlEngine::Color colour;
    QuorlEngine::GameObject* model;
    Vector3TweenPool* tweens;
    TweenId tweenId;
    TweenId scaleTweenId;

    static TweenedFloat* New(VObject* owner, SpriteLayer* layer, QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position);
    void Init(VObject* creator, SpriteLayer* onLayer, QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position);
    void Build(QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position);
    void OnSpriteUpdateBody();
    void StopFade();
    // Black as the sprite's colour, while the model keeps the colour it shows.
    void ResetToBlack();
    void FadeToHalf();
    void FadeOut(float delay);
    void FadeTo(float duration, float target);
    void FadeIn();
    void FadeInOver(float duration);
    void FadeFromBlack();
    // To 0.25 and back, for ever.
    void Pulse();
    // The shown tween gives way to one from a to b.
    void TweenTo(float from, float to);
    void FadeFrom(float from);
    void Tween(float from, float to, float duration);
    void HideModel();
    void ShowModel();
    // Stops every tween; the model is at full size in its own colours.
    void ResetPose();
    // From nothing to full size over 2 s.
    void PopIn();
    // From the model's current size to the target.
    void ScaleTo(float duration, float target);
    // To nothing over 0.5 s, starting after the delay.
    void ShrinkAway(float delay);

private:
    float Brightness();
    void Show(TweenId tween) { tweenId = tween; }
    void RemoveShownTween();
    void ForgetIfEnded(TweenId& tween);
    float ModelScale();
    void SetModelScale(float scale);
    void ShowOwnColours();
    void StartScaleTween(float from, float to, float duration, float delay);
};

void RegisterTweenedFloat(const char* image);
}
