#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// QuorlEngine.RectOffset: the four insets of a rectangle (left, right, top, bottom), kept in a
// native record that the object owns through its first field: the constructor makes it, the
// finalizer frees it.
struct RectOffset : VObject
{
    void* m_Ptr;

    void Init();
    void Cleanup();
    void Finalize();
    int32_t get_left();
    void set_left(int32_t value);
    int32_t get_right();
    void set_right(int32_t value);
    int32_t get_top();
    void set_top(int32_t value);
    int32_t get_bottom();
    void set_bottom(int32_t value);
    // left + right and top + bottom, wrapping like 32-bit integers.
    int32_t get_horizontal();
    int32_t get_vertical();
};

void RegisterRectOffsetClass(const char* image);
}
