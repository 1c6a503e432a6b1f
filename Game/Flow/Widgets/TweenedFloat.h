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

private:
    float Brightness();
    void Show(TweenId tween) { tweenId = tween; }
    void RemoveShownTween();
};

void RegisterTweenedFloat(const char* image);
}
