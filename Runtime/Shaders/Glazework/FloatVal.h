#pragma once
#include <cstdint>

namespace Glazework
{
// A number of a shader's render state: a constant, or the name (FastPropertyName id) of a
// property whose current float value is used.
struct FloatVal
{
    float val = 0.0f;
    int32_t ref = -1;  // -1: the constant

    static FloatVal Constant(float value) { return { value, -1 }; }
    static FloatVal Property(int32_t name) { return { 0.0f, name }; }
    bool IsConstant() const { return ref == -1; }
};
}
