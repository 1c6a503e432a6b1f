/*
 * Wraps a native record of four insets in a managed object. Construction runs Init, which has the
 * engine create the record; the accessors then pass the object itself to the engine, which finds
 * the record through m_Ptr; finalization ends in Cleanup. The insets are not cached on the managed
 * side, so each read and write goes to the engine.
 */
#include "ScriptingAPI/RectOffset.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(RectOffset, m_Ptr) == sizeof(VObject), "the engine keeps the record in the first field");
#pragma GCC diagnostic pop

namespace
{
using RectOffsetSelf = RectOffset*;
Vaxo::InternalCall<void (*)(RectOffsetSelf)> s_RectOffsetInit("QuorlEngine.RectOffset::Init()");
Vaxo::InternalCall<void (*)(RectOffsetSelf)> s_RectOffsetCleanup("QuorlEngine.RectOffset::Cleanup()");
Vaxo::InternalCall<int32_t (*)(RectOffsetSelf)> s_GetLeft("QuorlEngine.RectOffset::get_left()");
Vaxo::InternalCall<void (*)(RectOffsetSelf, int32_t)> s_SetLeft("QuorlEngine.RectOffset::set_left(System.Int32)");
Vaxo::InternalCall<int32_t (*)(RectOffsetSelf)> s_GetRight("QuorlEngine.RectOffset::get_right()");
Vaxo::InternalCall<void (*)(RectOffsetSelf, int32_t)> s_SetRight("QuorlEngine.RectOffset::set_right(System.Int32)");
Vaxo::InternalCall<int32_t (*)(RectOffsetSelf)> s_GetTop("QuorlEngine.RectOffset::get_top()");
Vaxo::InternalCall<void (*)(RectOffsetSelf, int32_t)> s_SetTop("QuorlEngine.RectOffset::set_top(System.Int32)");
Vaxo::InternalCall<int32_t (*)(RectOffsetSelf)> s_GetBottom("QuorlEngine.RectOffset::get_bottom()");
Vaxo::InternalCall<void (*)(RectOffsetSelf, int32_t)> s_SetBottom("QuorlEngine.RectOffset::set_bottom(System.Int32)");
Vaxo::InternalCall<int32_t (*)(RectOffsetSelf)> s_GetHorizontal("QuorlEngine.RectOffset::get_horizontal()");
Vaxo::InternalCall<int32_t (*)(RectOffsetSelf)> s_GetVertical("QuorlEngine.RectOffset::get_vertical()");
}

// Nothing here assigns m_Ptr: the engine receives the object and stores the record in it. The
// accessors rely on this having run.
void RectOffset::Init() { s_RectOffsetInit.Get()(this); }
void RectOffset::Cleanup() { s_RectOffsetCleanup.Get()(this); }
void RectOffset::Finalize()
{
    // The release goes through the shared helper for native-backed objects; the lambda supplies
    // the one step particular to this class.
    FinalizeNativeBacked(this, [this] { Cleanup(); });
}
int32_t RectOffset::get_left() { return s_GetLeft.Get()(this); }
void RectOffset::set_left(int32_t value) { s_SetLeft.Get()(this, value); }
int32_t RectOffset::get_right() { return s_GetRight.Get()(this); }
void RectOffset::set_right(int32_t value) { s_SetRight.Get()(this, value); }
int32_t RectOffset::get_top() { return s_GetTop.Get()(this); }
void RectOffset::set_top(int32_t value) { s_SetTop.Get()(this, value); }
int32_t RectOffset::get_bottom() { return s_GetBottom.Get()(this); }
void RectOffset::set_bottom(int32_t value) { s_SetBottom.Get()(this, value); }
// Computed by the engine from the current insets: left 4 and right 6 give 10. There is no setter
// for the sums.
int32_t RectOffset::get_horizontal() { return s_GetHorizontal.Get()(this); }
int32_t RectOffset::get_vertical() { return s_GetVertical.Get()(this); }

void RegisterRectOffsetClass(const char* image)
{
    // Init is bound twice, as the constructor and as a method of its own name, so a new object has
    // its record before any accessor is called.
    Vaxo::Class<RectOffset>(image, "QuorlEngine", "RectOffset")
        .Field<&RectOffset::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Constructor<&RectOffset::Init>()
        .Method<&RectOffset::Init>("Init").Method<&RectOffset::Cleanup>("Cleanup")
        .Override<&RectOffset::Finalize>("Finalize")
        .Method<&RectOffset::get_left>("get_left").Method<&RectOffset::set_left>("set_left")
        .Method<&RectOffset::get_right>("get_right").Method<&RectOffset::set_right>("set_right")
        .Method<&RectOffset::get_top>("get_top").Method<&RectOffset::set_top>("set_top")
        .Method<&RectOffset::get_bottom>("get_bottom").Method<&RectOffset::set_bottom>("set_bottom")
        .Method<&RectOffset::get_horizontal>("get_horizontal").Method<&RectOffset::get_vertical>("get_vertical");
}
}
