#include "Game/Util/IntMath.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
int32_t IntMath::PingPong(int32_t t, int32_t length)
{
    const int32_t cycle = 2 * length;
    const int32_t within = cycle == 0 ? 0 : t - cycle * (t / cycle);
    return within > length ? cycle - within : within;
}

void RegisterIntMathClass(const char* image) { Vaxo::Class<IntMath>(image, "Game", "IntMath").Method<&IntMath::PingPong>("PingPong"); }
}
