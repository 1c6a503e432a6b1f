/*
 * Describes the touch record to the script runtime as a value type, with its private fields and
 * the getters scripts read it through.
 */
#include "ScriptingAPI/Touch.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/BoxedValueMethod.h"

namespace QuorlEngine
{
void RegisterTouchType(const char* image)
{
    // The fields follow the struct's declaration order: three Vector2 of 8 bytes and eleven 4-byte
    // numbers make 24 + 44 = 68 bytes. A field added to the struct needs an entry here too. One
    // script name, m_maximumPossiblePressure, differs in case from its C++ member.
    // HoldsNoReferences holds as long as the fields are plain numbers and vectors; an object
    // pointer among them would make it untrue.
    Vaxo::ValueType<Touch>(image, "QuorlEngine", "Touch")
        .Field<&Touch::m_FingerId>("m_FingerId", kVFieldAttrPrivate)
        .Field<&Touch::m_Position>("m_Position", kVFieldAttrPrivate)
        .Field<&Touch::m_RawPosition>("m_RawPosition", kVFieldAttrPrivate)
        .Field<&Touch::m_PositionDelta>("m_PositionDelta", kVFieldAttrPrivate)
        .Field<&Touch::m_TimeDelta>("m_TimeDelta", kVFieldAttrPrivate)
        .Field<&Touch::m_TapCount>("m_TapCount", kVFieldAttrPrivate)
        .Field<&Touch::m_Phase>("m_Phase", kVFieldAttrPrivate)
        .Field<&Touch::m_Type>("m_Type", kVFieldAttrPrivate)
        .Field<&Touch::m_Pressure>("m_Pressure", kVFieldAttrPrivate)
        .Field<&Touch::m_MaximumPossiblePressure>("m_maximumPossiblePressure", kVFieldAttrPrivate)
        .Field<&Touch::m_Radius>("m_Radius", kVFieldAttrPrivate)
        .Field<&Touch::m_RadiusVariance>("m_RadiusVariance", kVFieldAttrPrivate)
        .Field<&Touch::m_AltitudeAngle>("m_AltitudeAngle", kVFieldAttrPrivate)
        .Field<&Touch::m_AzimuthAngle>("m_AzimuthAngle", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<kBoxed<&Touch::get_fingerId>>("get_fingerId")
        .Method<kBoxed<&Touch::get_position>>("get_position")
        .Method<kBoxed<&Touch::get_deltaPosition>>("get_deltaPosition")
        .Method<kBoxed<&Touch::get_deltaTime>>("get_deltaTime")
        .Method<kBoxed<&Touch::get_phase>>("get_phase");
}
}
