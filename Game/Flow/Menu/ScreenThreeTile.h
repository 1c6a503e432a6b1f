#pragma once
#include "Game/Flow/Menu/MenuPage.h"

// The menu page that opens screen three: a kind-9 sprite far right of the row with the screen's
// picture from the main batch; a tap (touch kind 1) opens the screen at once, with no guard.
namespace Game
{
struct ScreenThreeTile : MenuPage
{
    static ScreenThreeTile* New(SpriteObject* pager);
    void Init(SpriteObject* owningPager);
    void BuildBody();
    QuorlEngine::Vector2 GetTouchSizeBody();
    void OnTouchBody(int32_t touchKind, bool beganInside);
    void OnClickBody();
};

void RegisterScreenThreeTileClass(const char* image);
}
