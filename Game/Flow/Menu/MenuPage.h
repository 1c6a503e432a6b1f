#pragma once
#include <cstdint>

#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/Vectors.h"

// The base of the main menu's pages: a sprite on the page row of the scene root's sprite layer,
// drawn from its main batch, that its pager moves and slides sideways. Each page kind builds its
// sprite in its own construction and gives its touch box and click.
namespace Game
{
struct SceneRoot;

struct MenuPage : VObject
{
    using Vector2 = QuorlEngine::Vector2;

    // The pager's page slide: easing 3 (quadratic out) over 0.15 s.
    static constexpr int32_t kSlideEasing = 3;
    static constexpr float kSlideDuration = 0.15f;

    float x;
    SpriteId sprite;
    SpriteLayer* layer;
    QuadBatch* batch;
    BitmapFont* font;
    // The pager that owns the page: a sprite object whose owner is the scene root.
    SpriteObject* pager;

    void Init(SpriteObject* owningPager);
    SceneRoot* Root();
    // The page row's height: the menu layout's row, lowered on wide screens.
    static float RowHeight();

    void FreeBody() { layer->FreeSprite(sprite); }
    void BuildBody() {}
    void OnClickBody() {}
    // touchKind: the sprite layer's touch events; beganInside: the touch began on the page.
    void OnTouchBody(int32_t, bool) {}
    Vector2 GetTouchSizeBody() { return Vector2 {1.0f, 1.0f}; }
    float GetXBody() { return layer->Record(sprite).position.x; }
    Vector2 GetTouchOffsetBody() { return Vector2 {}; }
    void MoveByBody(float dx);
    void SlideByBody(float dx);
    void MoveToBody(float to);
    void SlideToBody(float to);
    VAXO_DISPATCH(Free, FreeBody)
    VAXO_DISPATCH(Build, BuildBody)
    VAXO_DISPATCH(OnClick, OnClickBody)
    VAXO_DISPATCH(OnTouch, OnTouchBody)
    VAXO_DISPATCH(GetTouchSize, GetTouchSizeBody)
    VAXO_DISPATCH(GetX, GetXBody)
    VAXO_DISPATCH(GetTouchOffset, GetTouchOffsetBody)
    VAXO_DISPATCH(MoveBy, MoveByBody)
    VAXO_DISPATCH(SlideBy, SlideByBody)
    VAXO_DISPATCH(MoveTo, MoveToBody)
    VAXO_DISPATCH(SlideTo, SlideToBody)

private:
    void Place();
    void SlideToX();
};

void RegisterMenuPageClass(const char* image);
}
