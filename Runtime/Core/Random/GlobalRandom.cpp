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
    SeedRandomState(g_GlobalRandom, static_cast<uint32_t>(std::time(nullptr)));
}
