/*
 * Forwards the making and freeing of a script's curve to the engine and registers the class, so
 * that Construct reaches the engine through Init and Finalize through Cleanup.
 */
#include "ScriptingAPI/AnimationCurve.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The first field starts where the VObject header ends; a field added before m_Ptr would shift it
// and stop the build here.
static_assert(offsetof(AnimationCurve, m_Ptr) == sizeof(VObject), "the engine keeps the curve in the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(AnimationCurve*, VArrayOf<Keyframe>*)> s_Init("QuorlEngine.AnimationCurve::Init(QuorlEngine.Keyframe[])");
Vaxo::InternalCall<void (*)(AnimationCurve*)> s_Cleanup("QuorlEngine.AnimationCurve::Cleanup()");
}

void AnimationCurve::Init(VArrayOf<Keyframe>* keys) { s_Init.Get()(this, keys); }
void AnimationCurve::Cleanup() { s_Cleanup.Get()(this); }
void AnimationCurve::Finalize()
{
    // The release goes in as a callable, so the shared helper, not this method, makes the Cleanup
    // call.
    FinalizeNativeBacked(this, [this] { Cleanup(); });
}

void RegisterAnimationCurveClass(const char* image)
{
    Vaxo::Class<AnimationCurve>(image, "QuorlEngine", "AnimationCurve")
        .Field<&AnimationCurve::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Constructor<&AnimationCurve::Construct>()
        .Method<&AnimationCurve::Init>("Init").Method<&AnimationCurve::Cleanup>("Cleanup")
        .Override<&AnimationCurve::Finalize>("Finalize");
}
}
