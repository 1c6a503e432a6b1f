/*
 * Holds two integers in static fields behind plain getters and setters, so all users share one
 * pair, which starts at 0.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// Two integers kept for the whole run.
struct IntPairStore : VObject
{
    static inline int32_t first = 0;
    static inline int32_t second = 0;

    static int32_t get_First() { return first; }
    static void set_First(int32_t value) { first = value; }
    static int32_t get_Second() { return second; }
    static void set_Second(int32_t value) { second = value; }
};

void RegisterIntPairStoreClass(const char* image);
}
