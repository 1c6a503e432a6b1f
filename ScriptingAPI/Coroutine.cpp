/*
 * Connects the script handle of a coroutine to the engine's release call, which the finalizer also
 * uses.
 */
#include "ScriptingAPI/Coroutine.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A field added ahead of m_Ptr, here or in YieldInstruction, would move it away from where the
// engine looks, so the build stops instead.
static_assert(offsetof(Coroutine, m_Ptr) == sizeof(VObject), "the engine keeps the record in the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(Coroutine*)> s_ReleaseCoroutine("QuorlEngine.Coroutine::ReleaseCoroutine()");
}

void Coroutine::ReleaseCoroutine() { s_ReleaseCoroutine.Get()(this); }

void Coroutine::Finalize()
{
    // The release is passed as a callable, which leaves running it to FinalizeNativeBacked.
    FinalizeNativeBacked(this, [this] { ReleaseCoroutine(); });
}

void RegisterCoroutineClass(const char* image)
{
    Vaxo::Class<Coroutine, YieldInstruction>(image, "QuorlEngine", "Coroutine")
        .Field<&Coroutine::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Method<&Coroutine::ReleaseCoroutine>("ReleaseCoroutine")
        .Override<&Coroutine::Finalize>("Finalize");
}
}
