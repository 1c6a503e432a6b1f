#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoRandom.h"

// The game's seeded random source (a static class), with modes that force the extremes of a
// range: a seeded run draws the same numbers every time; without a seed the clock seeds it on the
// first draw, with one warning.
namespace Game
{
// How a ranged draw is made: 0 at random, 1 the highest value, 2 the lowest; any other as 0.
enum class RollMode : int32_t
{
    Random = 0,
    Highest = 1,
    Lowest = 2,
};

struct GameRandom : VObject
{
    static inline VSystemRandom* generator = nullptr;
    static inline int32_t seed = 0;

    static int32_t GetSeed() { return seed; }
    static void SetSeed(int32_t value);
    static void set_Seed(int32_t value) { SetSeed(value); }
    static void EnsureGenerator();
    // From min(a, b) inclusive to max(a, b) exclusive.
    static int32_t Int(int32_t a, int32_t b);
    static int32_t IntWithMode(int32_t a, int32_t b, int32_t mode);
    static float Float(float a, float b);
    static float FloatWithMode(int32_t mode, float a, float b);
    static bool CoinFlip(bool useEngineRandom);
};

void RegisterGameRandomClasses(const char* image);
}
