/*
 * Rewrites part of the shared static tuning for a match, then adjusts it by player count and by
 * frame. ResetDefaults must run before ApplyJoinedPlayerMass, because it puts magnitudeB back to
 * 4000.
 */
#include "Game/Core/GameTuning.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
// Pace, slow motion, arena sizes, steering rates and magnitudeA are left untouched, so their
// values carry over from the previous match.
void GameTuning::ResetDefaults()
{
    devRoundTime = 90;
    devRoundCount = 1;
    roundCount = 1;
    roundTime = 90;
    dragFactor = 0.05f;
    endDelay = 1.0f;
    holdTime = 0.25f;
    bigDriveAccel = 0.015f;
    driveAccel = 0.015f;
    bigFriction = 0.02f;
    friction = 0.02f;
    magnitudeB = 4000.0f;
    magnitudeC = 1000.0f;
    chargeRate = 0.0075f;
    chargeFull = 0.12f;
}

bool GameTuning::IsHalfScale()
{
    // Exact comparison works here because 0.5 has an exact binary form.
    return layoutScale == 0.5f;
}

void GameTuning::StepFrame(float seconds)
{
    // At 1/60 s, pace 1 and slow motion 0.5, this gives 0.25.
    frameStep = seconds * 30.0f * paceFactor * slowMotionFactor;
}

void GameTuning::ApplyJoinedPlayerMass(int32_t joinedPlayers)
{
    if (joinedPlayers == 3)
        magnitudeB = 3000.0f;
    else if (joinedPlayers == 2)
        magnitudeB = 2000.0f;
}

void RegisterGameTuningClass(const char* image)
{
    using T = GameTuning;
    // No class constructor is registered, so the header's initialisers stand until ResetDefaults
    // is called.
    Vaxo::Class<T>(image, "Game", "GameTuning")
        VAXO_STATIC_FIELDS(T, playerCount, lowMemoryDevice, layoutScale, wideScreen, touchRadius, touchRadiusLarge)
        VAXO_STATIC_FIELDS(T, devRoundTime, devRoundCount, roundCount, roundTime, aimTolerance, screenEdgeX)
        VAXO_STATIC_FIELDS(T, screenEdgeY, slowMotionFactor, paceFactor, frameStep, dragFactor, arenaSize, arenaScale)
        VAXO_STATIC_FIELDS(T, arenaStepFactor, steerRateMin, steerRateMax, steerRateRamp, steerRateHold)
        VAXO_STATIC_FIELDS(T, bigSteerRateMin, bigSteerRateMax, bigSteerRateRamp, bigSteerRateHold, holdTime)
        VAXO_STATIC_FIELDS(T, bigDriveAccel, driveAccel, bigFriction, friction, magnitudeA, magnitudeB, magnitudeC)
        VAXO_STATIC_FIELDS(T, chargeRate, chargeFull, endDelay)
        VAXO_METHODS(T, ResetDefaults, IsHalfScale, StepFrame, ApplyJoinedPlayerMass);
}
}
