/*
 * Registers the integer pair with the class system, giving its two static fields and their
 * accessors the names they are found by.
 */
#include "Game/Flow/Widgets/IntPairStore.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterIntPairStoreClass(const char* image)
{
    Vaxo::Class<IntPairStore>(image, "Game", "IntPairStore")
        .StaticField<&IntPairStore::first>("first", kVFieldAttrPrivate)
        .StaticField<&IntPairStore::second>("second", kVFieldAttrPrivate)
        VAXO_METHODS(IntPairStore, get_First, set_First, get_Second, set_Second);
}
}
