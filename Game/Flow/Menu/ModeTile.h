#pragma once
#include <cstdint>

#include "Game/Flow/Menu/MenuPage.h"
#include "Game/Sprites/QuadFrame.h"

// A main-menu page that stands for one game entry: the entry's picture from the main atlas on a
// kind-9 sprite. A tap on it opens the theme list for that entry. Taps right after the tile is
// set up, and taps within a quarter second of the last one, are dropped, so the tap that opened
// the menu or a double tap never opens the list twice.
namespace Game
{
struct ModeTile : MenuPage
{
    static constexpr int32_t kDefaultFrame = 46;
    static constexpr float kClickGuard = 0.1f;
    static constexpr float kRepeatGuard = 0.25f;

    alignas(8) int32_t mode;
    QuadFrame frame;
    float offsetY;
    float createdAt;
    float clickGuard;
    float lastClick;
    int32_t frameId;

    static ModeTile* New(SpriteObject* pager, int32_t mode, int32_t frame = -1);
    void Init(SpriteObject* owningPager, int32_t entry, int32_t pictureFrame);
    void Setup(int32_t entry, int32_t pictureFrame);
    // The picture of an entry without its own: the frame table's entry by mode.
    static int32_t PictureOf(int32_t entry);

    // The picture's size factor and its offset from the page row that stand it whole between the
    // menu's floor, whose lower edge is this far below the screen's middle on every screen (in the
    // stage camera's units), and the screen's bottom.
    struct PictureFit
    {
        float scale;
        float offsetY;
    };
    static constexpr float kFloorLowerEdgeY = -60.0f;
    static PictureFit FitUnderFloor(const QuadBatch* mainBatch, float pictureHeight);

    void BuildBody();
    Vector2 GetTouchSizeBody();
    void OnTouchBody(int32_t touchKind, bool beganInside);
    void OnClickBody();
};

void RegisterModeTileClass(const char* image);
}
