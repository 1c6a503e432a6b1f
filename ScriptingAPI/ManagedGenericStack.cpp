/*
 * Registers ManagedGenericStack with VSystemStack as its base, adding no members of its own.
 */
#include "ScriptingAPI/ManagedGenericStack.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
void RegisterManagedGenericStackClass(const char* image)
{
    Vaxo::Class<ManagedGenericStack, VSystemStack>(image, "QuorlEngine", "ManagedGenericStack");
}
}
