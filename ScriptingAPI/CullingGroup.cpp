/*
 * Carries the engine's visibility changes to a script callback and ends the native group with the
 * script object. SendEvents gets a raw array of records and delivers them one at a time to the
 * group's single callback. Dispose is the normal end; a finalizer that still finds m_Ptr set calls
 * FinalizerFailure and does not call Dispose.
 */
#include "ScriptingAPI/CullingGroup.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CullingGroup, m_Ptr) == sizeof(VObject), "the engine keeps the group in the first field");
#pragma GCC diagnostic pop
// The fields take 6 bytes, and the alignment of the 4-byte index pads the record to 8. Record 2
// thus starts at byte 16, with its previous state at byte 20 and its new state at 21.
static_assert(sizeof(CullingGroupEvent) == 8 && offsetof(CullingGroupEvent, m_PrevState) == 4 && offsetof(CullingGroupEvent, m_ThisState) == 5,
              "the engine writes the records 8 bytes apart");

namespace
{
// The script signature lists no parameters, yet the native function takes the object itself as its
// first argument.
Vaxo::InternalCall<void (*)(CullingGroup*)> s_Dispose("QuorlEngine.CullingGroup::Dispose()");
Vaxo::InternalCall<void (*)(CullingGroup*)> s_FinalizerFailure("QuorlEngine.CullingGroup::FinalizerFailure()");
}

void CullingGroup::Dispose() { s_Dispose.Get()(this); }
void CullingGroup::FinalizerFailure() { s_FinalizerFailure.Get()(this); }

// A group disposed in time has no native part left, and the finalizer calls nothing native.
void CullingGroup::Finalize()
{
    FinalizeNativeBacked(this, [this] {
        // Nothing in these methods clears m_Ptr, so the test relies on the engine zeroing it
        // during Dispose.
        if (m_Ptr != nullptr)
            FinalizerFailure();
    });
}

void CullingGroup::SendEvents(CullingGroup* group, void* events, int32_t count)
{
    Vaxo::CheckNotNull(group);
    // With no callback, or a count of zero or less, the array is never touched.
    if (group->m_OnStateChanged == nullptr || count <= 0)
        return;
    // The records are read in place, so the engine's array must stay valid until the last callback
    // has returned.
    const auto* records = static_cast<const CullingGroupEvent*>(events);
    // The callback is read again for every record: one that removes itself makes the next
    // delivery raise NullReferenceException.
    for (int32_t i = 0; i < count; ++i)
        Vaxo::InvokeDelegate<void>(group->m_OnStateChanged, records[i]);
}

void RegisterCullingGroupClasses(const char* image)
{
    Vaxo::ValueType<CullingGroupEvent>(image, "QuorlEngine", "CullingGroupEvent")
        .Field<&CullingGroupEvent::m_Index>("m_Index", kVFieldAttrPrivate)
        .Field<&CullingGroupEvent::m_PrevState>("m_PrevState", kVFieldAttrPrivate)
        .Field<&CullingGroupEvent::m_ThisState>("m_ThisState", kVFieldAttrPrivate)
        .HoldsNoReferences();
    Vaxo::Class<CullingGroup>(image, "QuorlEngine", "CullingGroup")
        .Field<&CullingGroup::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Field<&CullingGroup::m_OnStateChanged>("m_OnStateChanged", kVFieldAttrPrivate)
        .Method<&CullingGroup::get_onStateChanged>("get_onStateChanged").Method<&CullingGroup::set_onStateChanged>("set_onStateChanged")
        .Method<&CullingGroup::Dispose>("Dispose").Method<&CullingGroup::FinalizerFailure>("FinalizerFailure")
        .Override<&CullingGroup::Finalize>("Finalize")
        .Method<&CullingGroup::SendEvents>("SendEvents");
    // Registered after CullingGroup, the class it is nested in.
    Vaxo::Delegate<CullingGroupStateChanged>(image, "QuorlEngine", "StateChanged").NestedIn<CullingGroup>();
}
}
