/*
 * Gives a mode tile a click of its own, which sets a random theme and then opens the tile's entry.
 */
#include "Game/Flow/Menu/RandomModeTile.h"

#include "Game/Core/GameTheme.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
RandomModeTile* RandomModeTile::New(SpriteObject* pager, int32_t entry, int32_t pictureFrame)
{
    auto* tile = Vaxo::New<RandomModeTile>();
    tile->Init(pager, entry, pictureFrame);
    return tile;
}

// A theme of the order at random, then the entry at once.
void RandomModeTile::OnClickBody()
{
    VArrayOf<int32_t>* order = Vaxo::Static<&GameTheme::order>();
    // The draw is used directly as an index: with five themes it has to be 0 to 4. The theme is
    // set first because opening the entry can shut the menu down.
    GameTheme::SetTheme(Vaxo::ArrayAt<int32_t>(order, QuorlEngine::Random::RangeInt(0, order->length)));
    Root()->OpenModeEntry(mode);
}

void RegisterRandomModeTileClass(const char* image)
{
    using T = RandomModeTile;
    Vaxo::Class<T, ModeTile>(image, "Game", "RandomModeTile").Override<&T::OnClickBody>("OnClick");
}
}
