#pragma once
#include "Platform/Vaxo/VaxoObjectStack.h"

namespace QuorlEngine
{
// QuorlEngine.ManagedGenericStack: the class library's object stack under the engine's name; the
// immediate-mode GUI keeps states in it.
struct ManagedGenericStack : VSystemStack
{
};

void RegisterManagedGenericStackClass(const char* image);
}
