/*
 * Draws numbers from a table of 56 integers and two cursors that step through it together. Seed
 * allocates and fills the table, so it must run before the first draw; both NewSeeded and Ctor see
 * to that. InternalSample is the one place that advances the state, and the public methods scale
 * its result to their range. A seed therefore repeats a sequence only when the same kinds of calls
 * follow in the same order.
 */
#include "Platform/Vaxo/VaxoRandom.h"

#include <chrono>
#include <cstdlib>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoList.h"

namespace
{
constexpr int32_t kBig = INT32_MAX;
constexpr int32_t kSeed = 161803398;
constexpr int32_t kSeedCount = 56;

int32_t ClockSeed()
{
    return static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}

VSystemRandom* VSystemRandom::New()
{
    return NewSeeded(ClockSeed());
}

VSystemRandom* VSystemRandom::NewSeeded(int32_t seed)
{
    // NewObject does not run Ctor, which would seed from the clock; the given seed is applied
    // directly instead.
    auto* random = static_cast<VSystemRandom*>(Vaxo::NewObject(VClassOf<VSystemRandom>::Get()));
    random->Seed(seed);
    return random;
}

void VSystemRandom::Ctor() { Seed(ClockSeed()); }

void VSystemRandom::Seed(int32_t seed)
{
    _seedArray = Vaxo::NewArrayOf<int32_t>(kSeedCount);
    int32_t* seeds = VArrayElements<int32_t>(_seedArray);
    // INT32_MIN has no positive counterpart in 32 bits, so it is mapped to INT32_MAX. The sign is
    // dropped: 5 and -5 give the same sequence.
    int32_t subtraction = seed == INT32_MIN ? INT32_MAX : std::abs(seed);
    int32_t mj = kSeed - subtraction;
    seeds[55] = mj;
    int32_t mk = 1;
    for (int32_t i = 1; i < 55; ++i)
    {
        // 21 and 55 share no factor, so i = 1 to 54 fills each of the slots 1 to 54 once, in the
        // order 21, 42, 8 and so on. Slot 0 stays unused.
        int32_t ii = (21 * i) % 55;
        seeds[ii] = mk;
        mk = mj - mk;
        if (mk < 0)
            mk += kBig;
        mj = seeds[ii];
    }
    for (int32_t round = 1; round < 5; ++round)
        for (int32_t i = 1; i < kSeedCount; ++i)
        {
            // The partner is 31 slots further on, wrapping within 1 to 55: i = 1 takes slot 32, i
            // = 25 takes slot 1.
            seeds[i] -= seeds[1 + (i + 30) % 55];
            if (seeds[i] < 0)
                seeds[i] += kBig;
        }
    _inext = 0;
    // The first draw steps both cursors before reading, so it uses slots 1 and 22.
    _inextp = 21;
}

int32_t VSystemRandom::InternalSample()
{
    int32_t* seeds = VArrayElements<int32_t>(_seedArray);
    if (++_inext >= kSeedCount)
        _inext = 1;
    if (++_inextp >= kSeedCount)
        _inextp = 1;
    int32_t value = seeds[_inext] - seeds[_inextp];
    // Lowering this one value keeps Next below Int32.MaxValue and Sample below 1.
    if (value == kBig)
        --value;
    if (value < 0)
        value += kBig;
    // The result replaces the slot just read, so later draws build on it.
    seeds[_inext] = value;
    return value;
}

double VSystemRandom::Sample() { return InternalSample() * (1.0 / kBig); }

double VSystemRandom::SampleForLargeRange()
{
    int32_t result = InternalSample();
    // The second draw only picks the sign, widening the result to -(kBig - 1) through kBig - 1.
    if (InternalSample() % 2 == 0)
        result = -result;
    double d = result;
    // Shifts the result to 0 through 4294967292; dividing by 4294967293 then keeps it below 1.
    d += kBig - 1;
    d /= 2.0 * static_cast<uint32_t>(kBig) - 1;
    return d;
}

int32_t VSystemRandom::Next() { return InternalSample(); }

int32_t VSystemRandom::NextBelow(int32_t maxValue)
{
    if (maxValue < 0)
        Vaxo::RaiseArgumentOutOfRange("maxValue");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t VSystemRandom::NextInRange(int32_t minValue, int32_t maxValue)
{
    if (minValue > maxValue)
        Vaxo::RaiseArgumentOutOfRange("minValue");
    // The width is taken in 64 bits because it can reach 4294967295, from INT32_MIN to INT32_MAX.
    int64_t range = static_cast<int64_t>(maxValue) - minValue;
    if (range <= INT32_MAX)
        return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    // The scaled offset may exceed 32 bits, so minValue is added before narrowing.
    return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double VSystemRandom::NextDouble() { return Sample(); }

namespace Vaxo
{
void RegisterRandomClass(const char* image)
{
    Class<VSystemRandom>(image, "System", "Random")
        .Field<&VSystemRandom::_seedArray>("_seedArray", kVFieldAttrPrivate)
        .Field<&VSystemRandom::_inext>("_inext", kVFieldAttrPrivate)
        .Field<&VSystemRandom::_inextp>("_inextp", kVFieldAttrPrivate)
        .Constructor<&VSystemRandom::Ctor>()
        .Method<&VSystemRandom::New>("New")
        .Method<&VSystemRandom::NewSeeded>("New")
        .Method<&VSystemRandom::Next>("Next")
        .Method<&VSystemRandom::NextBelow>("Next")
        .Method<&VSystemRandom::NextInRange>("Next")
        .Method<&VSystemRandom::NextDouble>("NextDouble");
}
}
