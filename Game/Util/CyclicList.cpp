#include "Game/Util/CyclicList.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
VClass* s_Definition = nullptr;
}

VClass* GetCyclicListDefinition() { return s_Definition; }

void RegisterCyclicListClass(const char* image)
{
    // The definition's members are those of its reference instances; value instances share them.
    using L = CyclicList<VObject*>;
    s_Definition = Vaxo::Class<L>(image, "Game", "CyclicList`1")
                       .GenericParameters(1)
                       VAXO_FIELDS(L, currentIndex, items, lastIndex)
                       VAXO_METHODS(L, Reset, get_Current, Next, SetCurrent, Contains, Remove, AddRepeated, get_Items)
                       VAXO_METHODS(L, set_Items)
                       .Get();
}
}
