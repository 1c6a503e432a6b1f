/*
 * Holds one shared generator state without locking; a static object defined after it seeds it from
 * the clock before main.
 */
#include "Runtime/Core/Random/GlobalRandom.h"

#include <ctime>

namespace
{
RandomState g_GlobalRandom;

struct SeedAtStartup
{
    SeedAtStartup() { SeedGlobalRandomFromClock(); }
} g_SeedAtStartup;
}

RandomState& GetGlobalRandom()
{
    return g_GlobalRandom;
}

void SeedGlobalRandomFromClock()
{
    SeedGlobalRandom(static_cast<uint32_t>(std::time(nullptr)));
}

void SeedGlobalRandom(uint32_t seed)
{
    SeedRandomState(g_GlobalRandom, seed);
}
