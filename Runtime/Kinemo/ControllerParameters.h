#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ValueArray.h"
#include "Runtime/Kinemo/ValueArrayConstant.h"

// Reading a controller parameter by its name ID. A parameter is found only when its kind matches
// the group read and its index lies inside that group, so a damaged or mismatched table reads
// nothing rather than a neighbouring value.
namespace kinemo
{
// The parameter's ValueConstant, or null when the ID is not in the table.
const ValueConstant* FindParameter(const ValueArrayConstant* constant, uint32_t id);
// Each returns false (leaving value untouched) when the parameter is missing or of another kind.
bool ReadFloatParameter(const ValueArrayConstant* constant, const ValueArray& values, uint32_t id, float& value);
// Bools and triggers.
bool ReadBoolParameter(const ValueArrayConstant* constant, const ValueArray& values, uint32_t id, bool& value);
}
