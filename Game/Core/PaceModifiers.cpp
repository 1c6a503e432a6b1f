#include "Game/Core/PaceModifiers.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/SteeringCurves.h"
#include "Game/Flow/Arena/WorldObject.h"

namespace Game
{
void BasePaceModifier::Apply(bool /*enabled*/)
{
    GameState::ApplyPlayerCountLayout();
    // The modifiers come before the world object at the game state's start.
    if (GameState::worldObject != nullptr)
        GameState::worldObject->SetGroundPosition(0.0f, 0.0f, 0.0f);
}

void BasePaceModifier::Configure(bool /*enabled*/, int32_t matchKind)
{
    GameTuning::paceFactor = kPace;
    ApplySteeringCurves(kSteeringTable, matchKind);
}

void FullPaceModifier::Apply(bool /*enabled*/)
{
    // The centre piece shows the texture of the switch's state once the scene props exist; the
    // match music is heard in full either way.
    GameAudio::SetChannelVolume(GameText<LoopChannelName>(), 1.0f);
}

void FullPaceModifier::Configure(bool enabled, int32_t matchKind)
{
    if (!enabled)
        return;
    GameTuning::paceFactor = kPace;
    ApplySteeringCurves(kSteeringTable, matchKind);
}
}
