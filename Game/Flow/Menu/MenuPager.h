#pragma once
#include <cstdint>

#include "Game/Flow/Menu/MenuPage.h"
#include "Game/Sprites/SpriteObject.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/Rect.h"

// The main menu's row of pages that the player swipes sideways. It follows the first touch of each
// frame: the row moves with the finger, a release is a tap on the current page, a flick to the
// neighbouring page (two on a strong flick) or a snap to the nearest page, and with no touch the
// row settles on the current page with a damped spring. The current page is kept in the scene
// root's menu state, so the menu reopens where it was left. It runs as the behaviour of a kind-9
// sprite of its own.
namespace Game
{
struct SceneRoot;

struct MenuPager : SpriteObject
{
    using Vector2 = QuorlEngine::Vector2;

    alignas(8) SceneRoot* root;
    float tapSlop;
    float flickThreshold;
    float farFlickThreshold;
    float pageWidth;
    float slideDuration;
    int32_t slideEasing;
    int32_t pageCount;
    int32_t current;
    VArrayOf<MenuPage*>* pages;
    VList<int32_t>* activeTouches;
    bool tapCandidate;
    bool pressedOnPage;
    bool inSwipeArea;
    bool insidePage;
    float pressX;
    float drift;

    static MenuPager* New(SceneRoot* root, int32_t pageCount);
    void Init(SceneRoot* owningRoot, int32_t count);

    void SetPage(int32_t index, MenuPage* page);
    void Build();
    void SetCurrent(int32_t page);
    // Keeps the current page in the scene root's menu state.
    void Remember();
    void GoToPage(int32_t page);
    void SnapToNearest();
    int32_t NearestPage(float x);
    void MoveAllBy(float dx);
    float FirstPageX();
    float PageTargetX(int32_t index);
    QuorlEngine::Rect CurrentTouchRect();
    int32_t CurrentPage() { return current; }
    void Free();
    void OnSpriteUpdateBody();

private:
    MenuPage* Current();
    void Press(int32_t touchIndex);
    void Drag(int32_t touchIndex);
    void Release(int32_t touchIndex);
    void Settle();
};

void RegisterMenuPagerClass(const char* image);
}
