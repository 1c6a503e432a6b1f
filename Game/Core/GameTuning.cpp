#include "Game/Core/GameTuning.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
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
    return layoutScale == 0.5f;
}

void GameTuning::StepFrame(float seconds)
{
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
    Vaxo::Class<T>(image, "Game", "GameTuning")
        .StaticField<&T::playerCount>("playerCount")
        .StaticField<&T::lowMemoryDevice>("lowMemoryDevice")
        .StaticField<&T::layoutScale>("layoutScale")
        .StaticField<&T::wideScreen>("wideScreen")
        .StaticField<&T::touchRadius>("touchRadius")
        .StaticField<&T::touchRadiusLarge>("touchRadiusLarge")
        .StaticField<&T::devRoundTime>("devRoundTime")
        .StaticField<&T::devRoundCount>("devRoundCount")
        .StaticField<&T::roundCount>("roundCount")
        .StaticField<&T::roundTime>("roundTime")
        .StaticField<&T::aimTolerance>("aimTolerance")
        .StaticField<&T::screenEdgeX>("screenEdgeX")
        .StaticField<&T::screenEdgeY>("screenEdgeY")
        .StaticField<&T::slowMotionFactor>("slowMotionFactor")
        .StaticField<&T::paceFactor>("paceFactor")
        .StaticField<&T::frameStep>("frameStep")
        .StaticField<&T::dragFactor>("dragFactor")
        .StaticField<&T::arenaSize>("arenaSize")
        .StaticField<&T::arenaScale>("arenaScale")
        .StaticField<&T::arenaStepFactor>("arenaStepFactor")
        .StaticField<&T::steerRateMin>("steerRateMin")
        .StaticField<&T::steerRateMax>("steerRateMax")
        .StaticField<&T::steerRateRamp>("steerRateRamp")
        .StaticField<&T::steerRateHold>("steerRateHold")
        .StaticField<&T::bigSteerRateMin>("bigSteerRateMin")
        .StaticField<&T::bigSteerRateMax>("bigSteerRateMax")
        .StaticField<&T::bigSteerRateRamp>("bigSteerRateRamp")
        .StaticField<&T::bigSteerRateHold>("bigSteerRateHold")
        .StaticField<&T::holdTime>("holdTime")
        .StaticField<&T::bigDriveAccel>("bigDriveAccel")
        .StaticField<&T::driveAccel>("driveAccel")
        .StaticField<&T::bigFriction>("bigFriction")
        .StaticField<&T::friction>("friction")
        .StaticField<&T::magnitudeA>("magnitudeA")
        .StaticField<&T::magnitudeB>("magnitudeB")
        .StaticField<&T::magnitudeC>("magnitudeC")
        .StaticField<&T::chargeRate>("chargeRate")
        .StaticField<&T::chargeFull>("chargeFull")
        .StaticField<&T::endDelay>("endDelay")
        .Method<&T::ResetDefaults>("ResetDefaults")
        .Method<&T::IsHalfScale>("IsHalfScale")
        .Method<&T::StepFrame>("StepFrame")
        .Method<&T::ApplyJoinedPlayerMass>("ApplyJoinedPlayerMass");
}
}
