#pragma once
#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/SpriteLayer.h"

// The scale feedback the tap widgets share: a swell under the finger and the shrink back, each an
// elastic scale tween from wherever the sprite's scale stands.
namespace Game
{
constexpr float kWidgetSwellScale = 1.2f;
constexpr float kWidgetRestScale = 1.0f;
constexpr float kWidgetSwellSeconds = 0.3f;

// The sprite's drawn scale; 0 while the sprite has nothing to draw.
inline float CurrentWidgetScale(SpriteLayer* layer, SpriteId id)
{
    const SpriteRecord& sprite = layer->Record(id);
    return sprite.hasRender ? sprite.scale : 0.0f;
}

inline void StopWidgetScaleTweens(SpriteLayer* layer, SpriteId id) { layer->StopTweensOfKind(id, static_cast<int32_t>(SpriteTweenKind::Scale)); }

inline TweenId AddWidgetScaleTween(SpriteLayer* layer, SpriteId id, EaseKind easing, float from, float to, float seconds, float delay)
{
    return layer->AddTween(id, static_cast<int32_t>(SpriteTweenKind::Scale), static_cast<int32_t>(easing), UniformScale(from), UniformScale(to), seconds, delay);
}

// An elastic 0.3 s scale tween from `from` to `to`, started at once.
inline void SwellWidget(SpriteLayer* layer, SpriteId id, float from, float to)
{
    AddWidgetScaleTween(layer, id, EaseKind::OutElastic, from, to, kWidgetSwellSeconds, 0.0f);
}

// A round button's answer to a touch event: the running scale tween stops; a press, or an enter of
// the tracked finger, swells the button; a release outside or an exit of the tracked finger shrinks
// it back. True for the release inside of a tracked press, which the button acts on.
inline bool FollowButtonTouch(SpriteLayer* layer, SpriteId id, int32_t touchEvent, bool pressed)
{
    const float s = CurrentWidgetScale(layer, id);
    StopWidgetScaleTweens(layer, id);
    switch (static_cast<SpriteTouchEvent>(touchEvent))
    {
        case SpriteTouchEvent::Press: SwellWidget(layer, id, s, kWidgetSwellScale); return false;
        case SpriteTouchEvent::Enter:
            if (pressed)
                SwellWidget(layer, id, s, kWidgetSwellScale);
            return false;
        case SpriteTouchEvent::ReleaseOutside:
        case SpriteTouchEvent::Exit:
            if (pressed)
                SwellWidget(layer, id, s, kWidgetRestScale);
            return false;
        case SpriteTouchEvent::ReleaseInside: return pressed;
        default: return false;
    }
}
}
