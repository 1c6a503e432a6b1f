/*
 * Ties a script Gradient to its engine record: Init and Cleanup hand the object itself to the
 * engine, and the finalizer runs Cleanup through FinalizeNativeBacked.
 */
#include "ScriptingAPI/Gradient.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Gradient, m_Ptr) == sizeof(VObject), "the engine keeps the gradient in the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(Gradient*)> s_GradientInit("QuorlEngine.Gradient::Init()");
Vaxo::InternalCall<void (*)(Gradient*)> s_GradientCleanup("QuorlEngine.Gradient::Cleanup()");
}

void Gradient::Init() { s_GradientInit.Get()(this); }
void Gradient::Cleanup() { s_GradientCleanup.Get()(this); }
void Gradient::Finalize()
{
    FinalizeNativeBacked(this, [this] { Cleanup(); });
}

void RegisterGradientClass(const char* image)
{
    // Init is registered twice, as the constructor and as a method callable by name.
    Vaxo::Class<Gradient>(image, "QuorlEngine", "Gradient")
        .Field<&Gradient::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Constructor<&Gradient::Init>()
        .Method<&Gradient::Init>("Init").Method<&Gradient::Cleanup>("Cleanup")
        .Override<&Gradient::Finalize>("Finalize");
}
}
