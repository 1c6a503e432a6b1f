#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Random: Knuth's subtractive generator, seeded as the managed class library seeds it, so
// one seed gives one sequence on every run. Without a seed the clock seeds it.
struct VSystemRandom : VObject
{
    VArrayOf<int32_t>* _seedArray;
    int32_t _inext;
    int32_t _inextp;

    static VSystemRandom* New();
    static VSystemRandom* NewSeeded(int32_t seed);
    void Ctor();

    // [0, Int32.MaxValue).
    int32_t Next();
    // [0, maxValue); ArgumentOutOfRangeException for a negative maxValue.
    int32_t NextBelow(int32_t maxValue);
    // [minValue, maxValue), minValue when they are equal; ArgumentOutOfRangeException when
    // minValue > maxValue. Ranges wider than Int32.MaxValue take two samples.
    int32_t NextInRange(int32_t minValue, int32_t maxValue);
    // [0, 1).
    double NextDouble();

private:
    void Seed(int32_t seed);
    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();
};

namespace Vaxo
{
void RegisterRandomClass(const char* image);
}
