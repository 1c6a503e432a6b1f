#pragma once
#include <cstdint>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/QuadFrame.h"
#include "Game/Sprites/SpriteObject.h"

// A small push button: a sprite with one coloured quad that pops in and out with scale tweens,
// grows to 1.1 while pressed and, when a touch that began on it ends on it, broadcasts its action
// text and value on messages 4 and 5. It starts hidden (scale 0).
namespace Game
{
struct PopButton : SpriteObject
{
    static constexpr int32_t kSpriteKind = 9;
    static constexpr float kTouchRadius = 64.0f;
    static constexpr float kPressedScale = 1.1f;
    static constexpr float kTouchTweenSeconds = 0.1f;

    VString* action;
    QuadBatch* batch;
    float showDuration;
    float hideDuration;
    int32_t value;

    static PopButton* New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, QuadFrame frame, VString* action, int32_t value);
    void Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, QuadFrame frame, VString* actionText, int32_t actionValue);
    void Build(QuadFrame frame);
    void SetPosition(QuorlEngine::Vector3 position);
    void SetRotation(QuorlEngine::Vector3 euler);
    void SetBaseScale(float scale);
    void SetColor(QuorlEngine::Color color);
    void SetTouchRadius(float radius);
    void SetTouchRect(float width, float height);
    void Show();
    void Hide();
    void OnTouchBody(int32_t touchEvent, bool beganInside, int32_t touchIndex);
    void Free();
};

void RegisterPopButton(const char* image);
}
