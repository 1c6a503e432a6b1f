/*
 * Writes fixed values into the global tuning: movement constants, turn curves derived from rate
 * pairs, and the arena's measures. ApplyCurves applies the movement values itself, so a caller
 * needs no separate ApplyMovement call. The settings stay until something overwrites them.
 */
#include "Game/Flow/Arena/TuningPresets.h"

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
// Pointers to the four tuning values of one curve, so that SetCurve can fill either the main or
// the alternative set.
struct TurnCurve
{
    float* end;
    float* start;
    float* ramp;
    float* hold;
};

// A curve starts at the start rate for the hold time, then moves linearly to the end rate over the
// ramp time: both times are those of turning 6 units at the mean and the start rate.
void SetCurve(const TurnCurve& curve, TuningPresets::TurnPair pair)
{
    *curve.end = pair.endRate;
    *curve.start = pair.startRate;
    *curve.ramp = 6.0f / ((pair.endRate + pair.startRate) * 0.5f);
    *curve.hold = 6.0f / pair.startRate;
}

// The end rate lands in the Min value and the start rate in the Max value. For presetA, 6 and 10,
// the ramp is 6 / 8 = 0.75 and the hold 6 / 10 = 0.6.
const TurnCurve kMainCurve {&GameTuning::steerRateMin, &GameTuning::steerRateMax, &GameTuning::steerRateRamp, &GameTuning::steerRateHold};
const TurnCurve kAltCurve {&GameTuning::bigSteerRateMin, &GameTuning::bigSteerRateMax, &GameTuning::bigSteerRateRamp,
                           &GameTuning::bigSteerRateHold};
}

void TuningPresets::ApplyMovement()
{
    GameTuning::paceFactor = 1.0f;
    GameTuning::dragFactor = 0.05f;
    GameTuning::bigDriveAccel = 0.015f;
    GameTuning::friction = 0.02f;
    GameTuning::chargeRate = 0.0075f;
    GameTuning::chargeFull = 0.12f;
}

void TuningPresets::ApplyCurves(bool apply, int32_t kind)
{
    if (!apply)
        return;
    ApplyMovement();
    switch (kind)
    {
        // Kinds 1 and 2 leave the alternative curve at whatever it held before.
        case 1: SetCurve(kMainCurve, presetA); break;
        case 2: SetCurve(kMainCurve, presetB); break;
        default:
            SetCurve(kMainCurve, presetC);
            SetCurve(kAltCurve, presetD);
            break;
    }
}

void TuningPresets::ApplyArena(bool apply)
{
    if (apply)
    {
        // WorldObject computes its texture zoom from the scale and its texture offset from the
        // step factor, so these values have to change together.
        GameTuning::arenaSize = 8.0f;
        GameTuning::arenaScale = 1.9636364f;
        GameTuning::arenaStepFactor = 0.0378125f;
    }
    // Read after the assignment above, so a newly applied size of 8 gives 16 at once.
    if (Vaxo::Static<&GameState::cameraRig>() != nullptr)
        Vaxo::Static<&GameState::cameraRig>()->maxHalfExtent = GameTuning::arenaSize * 2.0f;
    GameAudio::SetChannelVolume(GameText<MusicChannelName>(), 1.0f);
}

void RegisterTuningPresets(const char* image)
{
    using T = TuningPresets;
    Vaxo::Class<T>(image, "Game", "TuningPresets")
        VAXO_METHODS(T, ApplyMovement, ApplyCurves, ApplyArena);
}
}
