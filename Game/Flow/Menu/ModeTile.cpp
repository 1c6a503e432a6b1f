#include "Game/Flow/Menu/ModeTile.h"

#include <algorithm>

#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
constexpr int32_t kModeTileSpriteKind = 9;
constexpr int32_t kModeTileTapKind = 1;
constexpr int32_t kModeTileOffRowX = 98;
constexpr float kModeTileOffRowY = 40.0f;
constexpr int32_t kModeTilePictureOffset = 18;
// The tiles stand between the menu's floor and the screen's bottom, this far from each.
constexpr float kTileBandMargin = 10.0f;

struct ModeTilePicture
{
    int32_t entry;
    int32_t frame;
};

constexpr ModeTilePicture kModeTilePictures[] = {{5, 27}, {11, 28}, {12, 71}, {13, 72}, {14, 73}, {16, 89}};
constexpr int32_t kModeTilePlainPicture = 26;
}

// The picture's own size reaches far below the screen's bottom: it is shrunk to the band under
// the floor, and lifted from the page row to the band's middle.
ModeTile::PictureFit ModeTile::FitUnderFloor(const QuadBatch* mainBatch, float pictureHeight)
{
    const float bandTop = kFloorLowerEdgeY - kTileBandMargin;
    const float bandBottom = kTileBandMargin - ScreenMetrics::halfHeight;
    const float batchScale = mainBatch->meshObject->get_transform()->get_localScale().y;
    const float batchY = mainBatch->meshObject->get_transform()->get_localPosition().y;
    const float scale = std::min(1.0f, (bandTop - bandBottom) / (pictureHeight * batchScale));
    return {scale, ((bandTop + bandBottom) * 0.5f - batchY) / batchScale - MenuPage::RowHeight()};
}

ModeTile* ModeTile::New(SpriteObject* pager, int32_t entry, int32_t pictureFrame)
{
    auto* tile = Vaxo::New<ModeTile>();
    tile->Init(pager, entry, pictureFrame);
    return tile;
}

void ModeTile::Init(SpriteObject* owningPager, int32_t entry, int32_t pictureFrame)
{
    clickGuard = kClickGuard;
    frameId = kDefaultFrame;
    MenuPage::Init(owningPager);
    Setup(entry, pictureFrame);
}

int32_t ModeTile::PictureOf(int32_t entry)
{
    for (const ModeTilePicture& picture : kModeTilePictures)
        if (picture.entry == entry)
            return picture.frame;
    return kModeTilePlainPicture;
}

void ModeTile::Setup(int32_t entry, int32_t pictureFrame)
{
    mode = entry;
    batch = Root()->get_MainBatch();
    frameId = pictureFrame == -1 ? PictureOf(entry) : pictureFrame;
    frame = ColorTable::Get(frameId);
    Build();
    createdAt = QuorlEngine::Time::get_time();
}

// Built off the row to the right; the pager moves it onto its place.
void ModeTile::BuildBody()
{
    sprite = layer->CreateSpriteAt(kModeTileSpriteKind, QuorlEngine::Vector3 {MenuLayout::At(kModeTileOffRowX), kModeTileOffRowY, 0.0f});
    const PictureFit fit = FitUnderFloor(batch, static_cast<float>(frame.height));
    offsetY = fit.offsetY;
    const QuadId picture = layer->AddColoredQuad(sprite, batch, frame, StageLayout::Vector(kModeTilePictureOffset) + QuorlEngine::Vector3 {0.0f, offsetY, 0.0f});
    // Its size, not its scale: the sprite's scale (a tap's pop) sets its quads' scales.
    batch->SetSize(picture, static_cast<float>(frame.width) * fit.scale, static_cast<float>(frame.height) * fit.scale);
    batch->SetDrawOrder(picture, 1, false);
}

QuorlEngine::Vector2 ModeTile::GetTouchSizeBody() { return {ColorTable::ScaledWidth(frameId), ColorTable::ScaledHeight(frameId)}; }

// Only a touch that ended on the tile counts. One too soon after set-up is dropped outright; past
// that, every such touch restarts the repeat guard, and opens the tile when it also began on it.
void ModeTile::OnTouchBody(int32_t touchKind, bool beganInside)
{
    if (touchKind != kModeTileTapKind)
        return;
    const float now = QuorlEngine::Time::get_time();
    if (now <= lastClick + kRepeatGuard || now <= createdAt + clickGuard)
        return;
    if (beganInside)
        OnClick();
    lastClick = now;
}

void ModeTile::OnClickBody() { Root()->EnterScreen6(mode); }

void RegisterModeTileClass(const char* image)
{
    using T = ModeTile;
    Vaxo::Class<T, MenuPage>(image, "Game", "ModeTile")
        VAXO_FIELDS(T, mode, frame, offsetY, createdAt, clickGuard, lastClick, frameId)
        VAXO_METHODS(T, Init, Setup, PictureOf)
        .Override<&T::BuildBody>("Build")
        .Override<&T::GetTouchSizeBody>("GetTouchSize")
        .Override<&T::OnTouchBody>("OnTouch")
        .Override<&T::OnClickBody>("OnClick");
}
}
