/*
 * Looks up parameters in two steps: the constant's table turns an ID into a kind and an index, and
 * that index then selects a value in the array of that kind.
 */
#include "Runtime/Kinemo/ControllerParameters.h"

namespace kinemo
{
// The result points into the constant's own table, so it is valid only as long as the constant is.
const ValueConstant* FindParameter(const ValueArrayConstant* constant, uint32_t id)
{
    const int32_t position = FindValueIndex(constant, id);
    return position < 0 ? nullptr : &constant->m_ValueArray[position];
}

bool ReadFloatParameter(const ValueArrayConstant* constant, const ValueArray& values, uint32_t id, float& value)
{
    // m_Index counts within the float array, not within the parameter table. With m_FloatCount 2,
    // an m_Index of 2 is refused.
    const ValueConstant* parameter = FindParameter(constant, id);
    if (parameter == nullptr || parameter->m_Type != kFloatValueType || parameter->m_Index >= values.m_FloatCount)
        return false;
    value = values.m_FloatValues[parameter->m_Index];
    return true;
}

bool ReadBoolParameter(const ValueArrayConstant* constant, const ValueArray& values, uint32_t id, bool& value)
{
    const ValueConstant* parameter = FindParameter(constant, id);
    if (parameter == nullptr || (parameter->m_Type != kBoolValueType && parameter->m_Type != kSecondBoolValueType) ||
        parameter->m_Index >= values.m_BoolCount)
        return false;
    // Stored as a number; anything but zero reads as true.
    value = values.m_BoolValues[parameter->m_Index] != 0;
    return true;
}
}
