#pragma once
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game
{
// The managed string of a literal, made once and kept for the whole run.
template<const char* Literal>
VString* Key()
{
    static VString* const text = Vaxo::KeptForever(Vaxo::NewStringUtf8(Literal));
    return text;
}
}
