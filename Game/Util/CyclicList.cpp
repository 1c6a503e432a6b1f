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
                       .Field<&L::currentIndex>("currentIndex")
                       .Field<&L::items>("items")
                       .Field<&L::lastIndex>("lastIndex")
                       .Method<&L::Reset>("Reset")
                       .Method<&L::get_Current>("get_Current")
                       .Method<&L::Next>("Next")
                       .Method<&L::SetCurrent>("SetCurrent")
                       .Method<&L::Contains>("Contains")
                       .Method<&L::Remove>("Remove")
                       .Method<&L::AddRepeated>("AddRepeated")
                       .Method<&L::get_Items>("get_Items")
                       .Method<&L::set_Items>("set_Items")
                       .Get();
}
}
