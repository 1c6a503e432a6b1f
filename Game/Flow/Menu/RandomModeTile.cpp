#include "Game/Flow/Menu/RandomModeTile.h"

#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
RandomModeTile* RandomModeTile::New(SpriteObject* pager, int32_t entry, int32_t pictureFrame)
{
    auto* tile = static_cast<RandomModeTile*>(Vaxo::NewObject(VClassOf<RandomModeTile>::Get()));
    Vaxo::RunDefaultConstructor(tile);
    tile->Init(pager, entry, pictureFrame);
    return tile;
}

// The arena's theme is drawn here once the themes are in the game; the entry starts either way.
void RandomModeTile::OnClickBody() { Root()->OpenModeEntry(mode); }

void RegisterRandomModeTileClass(const char* image)
{
    using T = RandomModeTile;
    Vaxo::Class<T, ModeTile>(image, "Game", "RandomModeTile").Override<&T::OnClickBody>("OnClick");
}
}
