#include "Game/Flow/Widgets/IntPairStore.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterIntPairStoreClass(const char* image)
{
    Vaxo::Class<IntPairStore>(image, "Game", "IntPairStore")
        .StaticField<&IntPairStore::first>("first", kVFieldAttrPrivate)
        .StaticField<&IntPairStore::second>("second", kVFieldAttrPrivate)
        .Method<&IntPairStore::get_First>("get_First")
        .Method<&IntPairStore::set_First>("set_First")
        .Method<&IntPairStore::get_Second>("get_Second")
        .Method<&IntPairStore::set_Second>("set_Second");
}
}
