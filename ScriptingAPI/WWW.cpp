#include "ScriptingAPI/WWW.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(WWW, m_Ptr) == sizeof(VObject), "the engine keeps the native WWW in the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(WWW*, bool)> s_DestroyWWW("QuorlEngine.WWW::DestroyWWW(System.Boolean)");
}

void WWW::DestroyWWW(bool cancel) { s_DestroyWWW.Get()(this, cancel); }
void WWW::Dispose() { DestroyWWW(true); }

void WWW::Finalize()
{
    FinalizeNativeBacked(this, [this] { DestroyWWW(false); });
}

void RegisterWWWClass(const char* image)
{
    Vaxo::Class<WWW>(image, "QuorlEngine", "WWW")
        .Implements<VIDisposable>()
        .Field<&WWW::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Method<&WWW::DestroyWWW>("DestroyWWW")
        .Virtual<&WWW::Dispose>("Dispose")
        .Override<&WWW::Finalize>("Finalize");
}
}
