/*
 * Builds a page with one picture quad on a sprite and turns a tap on it into the scene root's
 * EnterScreen3. New creates the tile, and Init runs the page's own set-up before Build, which is
 * registered to run BuildBody. A tap passes from OnTouchBody through OnClick to OnClickBody.
 */
#include "Game/Flow/Menu/ScreenThreeTile.h"

#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
constexpr int32_t kTileFrame = 46;
constexpr int32_t kTapKind = 1;
}

ScreenThreeTile* ScreenThreeTile::New(SpriteObject* pager)
{
    auto* tile = Vaxo::New<ScreenThreeTile>();
    tile->Init(pager);
    return tile;
}

void ScreenThreeTile::Init(SpriteObject* owningPager)
{
    // BuildBody uses the layer and the batch without setting them, so the page's Init has to come
    // first.
    MenuPage::Init(owningPager);
    Build();
}

void ScreenThreeTile::BuildBody()
{
    sprite = layer->CreateSpriteAt(9, MenuLayout::Vector(98));
    const QuadId picture = layer->AddColoredQuad(sprite, batch, ColorTable::Get(kTileFrame), MenuLayout::Vector(101));
    batch->SetDrawOrder(picture, 1, false);
}

// Measured from the same frame as the picture, so the touch area follows when kTileFrame changes.
QuorlEngine::Vector2 ScreenThreeTile::GetTouchSizeBody() { return {ColorTable::ScaledWidth(kTileFrame), ColorTable::ScaledHeight(kTileFrame)}; }

void ScreenThreeTile::OnTouchBody(int32_t touchKind, bool)
{
    if (touchKind == kTapKind)
        OnClick();
}

void ScreenThreeTile::OnClickBody() { Root()->EnterScreen3(); }

void RegisterScreenThreeTileClass(const char* image)
{
    using T = ScreenThreeTile;
    Vaxo::Class<T, MenuPage>(image, "Game", "ScreenThreeTile")
        .Method<&T::Init>("Init")
        .Override<&T::BuildBody>("Build")
        .Override<&T::GetTouchSizeBody>("GetTouchSize")
        .Override<&T::OnTouchBody>("OnTouch")
        .Override<&T::OnClickBody>("OnClick");
}
}
