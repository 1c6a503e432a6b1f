/*
 * Copies the rates chosen by match kind into GameTuning's shared steering fields, together with
 * the two times derived from them.
 */
#include "Game/Core/SteeringCurves.h"

#include "Game/Core/GameTuning.h"

namespace Game
{
namespace
{
void SetCurve(float minRate, float maxRate, float& min, float& max, float& ramp, float& hold)
{
    min = minRate;
    max = maxRate;
    // Rates 6 and 10 have the mean 8, so ramp is 0.75 and hold 0.6; the rates must not be zero.
    ramp = 6.0f / ((minRate + maxRate) * 0.5f);
    hold = 6.0f / maxRate;
}

void SetNormalCurve(float minRate, float maxRate)
{
    SetCurve(minRate, maxRate, GameTuning::steerRateMin, GameTuning::steerRateMax, GameTuning::steerRateRamp, GameTuning::steerRateHold);
}
}

void ApplySteeringCurves(const SteeringTable& table, int32_t matchKind)
{
    // Kinds 1 and 2 return early, so the big curve keeps its earlier values.
    if (matchKind == 1)
    {
        SetNormalCurve(table[0], table[1]);
        return;
    }
    if (matchKind == 2)
    {
        SetNormalCurve(table[2], table[3]);
        return;
    }
    SetNormalCurve(table[4], table[5]);
    SetCurve(table[6], table[7], GameTuning::bigSteerRateMin, GameTuning::bigSteerRateMax, GameTuning::bigSteerRateRamp,
             GameTuning::bigSteerRateHold);
}
}
