// A touchable sprite's hit area in screen pixels and the press, release, enter, exit and drag
// events its behaviour receives from this frame's touches.
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Screen.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector2;

constexpr int32_t kReferenceScreenWidth = 1024;
// A touch in a phase not listed here delivers no event, but it still counts as a hit and can still
// be consumed.
constexpr int32_t kBegan = 0;
constexpr int32_t kMoved = 1;
constexpr int32_t kEnded = 3;
constexpr int32_t kCanceled = 4;

// Hit areas are laid out for the reference screen and grow with wider ones.
float LargeScreenFactor() { return QuorlEngine::Screen::get_width() > kReferenceScreenWidth ? ScreenMetrics::scale : 1.0f; }
}

// Sets an empty hit area and no press. A trackedFinger of -1 means that no finger holds the
// sprite.
void SpriteLayer::InitTouch(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    sprite.touchable = true;
    sprite.touchRadius = 0.0f;
    sprite.touchSize = Vector2 {0.0f, 0.0f};
    sprite.trackedFinger = -1;
    sprite.pressed = sprite.touchInside = sprite.consumesTouches = false;
}

void SpriteLayer::SetTouchCircle(SpriteId id, bool consumes, float radius)
{
    // The factor is applied once, when the area is set, so the stored radius does not follow a
    // later change of screen width.
    radius *= LargeScreenFactor();
    SpriteRecord& sprite = Record(id);
    if (!sprite.touchable)
        InitTouch(id);
    sprite.touchRadius = radius;
    sprite.touchSize = Vector2 {0.0f, 0.0f};
    sprite.consumesTouches = consumes;
}

// A rectangle and a circle exclude each other. The radius must go to 0 here, because UpdateTouch
// picks the circle test whenever it is above 0.
void SpriteLayer::SetTouchRect(SpriteId id, bool consumes, float width, float height)
{
    const float factor = LargeScreenFactor();
    SpriteRecord& sprite = Record(id);
    if (!sprite.touchable)
        InitTouch(id);
    sprite.touchSize = Vector2 {width * factor, height * factor};
    sprite.touchRadius = 0.0f;
    sprite.consumesTouches = consumes;
}

// The saved radius already includes the large-screen factor.
void SpriteLayer::SaveTouchRadius(SpriteId id) { Record(id).savedTouchRadius = Record(id).touchRadius; }

float SpriteLayer::GetSavedTouchRadius(SpriteId id) { return Record(id).savedTouchRadius; }

// Passes the pressed state as it is at the time of the call, so callers choose what the behaviour
// sees by changing the state before or after.
void SpriteLayer::DeliverTouch(SpriteRecord& sprite, SpriteTouchEvent event, int32_t touchIndex)
{
    Callbacks(sprite)->OnTouch(static_cast<int32_t>(event), sprite.pressed, touchIndex);
}

void SpriteLayer::UpdateTouch(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    // Most frames have no touch: then nothing is hit and the projection is not needed.
    const bool anyTouch = Vaxo::Static<&TouchInput::touchCount>() > 0;
    const Vector3 screen = anyTouch ? camera->WorldToScreenPoint(sprite.position) : Vector3 {0.0f, 0.0f, 0.0f};
    // Under a perspective camera the area grows with the projected depth.
    const float depthFactor = !anyTouch || camera->get_orthographic() ? 1.0f : screen.z;
    // For a radius of 30, base scale 2, touchScale 1 and an orthographic camera, the area has a
    // radius of 60 pixels.
    const float factor = depthFactor * sprite.baseScale * Vaxo::Static<&TouchInput::touchScale>();
    const float radiusPx = sprite.touchRadius * factor;
    const Vector2 sizePx = {sprite.touchSize.x * factor, sprite.touchSize.y * factor};
    // Read once before the loop. After the holding finger lifts, another touch in the same frame
    // therefore cannot start a press.
    const bool noFinger = sprite.trackedFinger == -1;
    bool anyHit = false;
    for (int32_t j = 0; j < Vaxo::Static<&TouchInput::touchCount>(); ++j)
    {
        TouchRecord& touch = TouchInput::At(j);
        // A consumed touch is skipped entirely, even if its finger is the one this sprite tracks.
        if (touch.consumed)
            continue;
        const bool hit = sprite.touchRadius > 0.0f ? TouchInput::IsTouchNear(j, screen.x, screen.y, radiusPx)
                                                   : TouchInput::IsTouchInCenteredRect(j, screen.x, screen.y, sizePx.x, sizePx.y);
        const bool tracked = touch.fingerId == sprite.trackedFinger;
        if (touch.phase == kBegan && noFinger && hit)
        {
            sprite.trackedFinger = touch.fingerId;
            sprite.pressed = sprite.touchInside = true;
            DeliverTouch(sprite, SpriteTouchEvent::Press, j);
        }
        else if ((touch.phase == kEnded || touch.phase == kCanceled) && ((noFinger && hit) || tracked))
        {
            // The event goes out before the state is cleared, so the release of a held sprite
            // still reports pressed as true. A finger that lifts over a sprite nobody holds also
            // gives ReleaseInside, with pressed as it was.
            DeliverTouch(sprite, hit ? SpriteTouchEvent::ReleaseInside : SpriteTouchEvent::ReleaseOutside, j);
            sprite.trackedFinger = -1;
            sprite.pressed = sprite.touchInside = false;
        }
        else if (touch.phase == kMoved)
        {
            // A finger that pressed elsewhere does not enter a sprite another finger holds.
            if (hit && !sprite.touchInside && (noFinger || tracked))
            {
                DeliverTouch(sprite, SpriteTouchEvent::Enter, j);
                sprite.touchInside = true;
            }
            else if (!hit && sprite.touchInside && tracked)
            {
                DeliverTouch(sprite, SpriteTouchEvent::Exit, j);
                sprite.touchInside = false;
            }
            // Drag follows any Enter or Exit of the same touch, and goes on while the holding
            // finger is outside the area.
            if (tracked)
                DeliverTouch(sprite, SpriteTouchEvent::Drag, j);
        }
        anyHit = anyHit || hit;
        // Set after this sprite's own events, so it hides the touch only from sprites updated
        // later.
        if (hit && sprite.consumesTouches)
            touch.consumed = true;
    }
    // Ends the stay of a finger that slid in without pressing, as the loop gives Exit only to a
    // tracked finger. No touch belongs to this event, so the index is -1.
    if (!anyHit && noFinger && sprite.touchInside)
    {
        DeliverTouch(sprite, SpriteTouchEvent::Exit, -1);
        sprite.touchInside = false;
    }
}
}
