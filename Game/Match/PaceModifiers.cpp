#include "Game/Match/PaceModifiers.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/SteeringCurves.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Core/GameTheme.h"
#include "Game/Flow/Widgets/TweenedFloat.h"

namespace Game
{
namespace
{
constexpr int32_t kOwnPairMode = 5;
constexpr int32_t kOwnPairTheme = 2;
}

void BasePaceModifier::Apply(bool /*enabled*/)
{
    GameState::ApplyPlayerCountLayout();
    // The modifiers come before the world object at the game state's start.
    if (Vaxo::Static<&GameState::worldObject>() != nullptr)
        Vaxo::Static<&GameState::worldObject>()->SetGroundPosition(0.0f, 0.0f, 0.0f);
}

void BasePaceModifier::Configure(bool /*enabled*/, int32_t matchKind)
{
    GameTuning::paceFactor = kPace;
    ApplySteeringCurves(kSteeringTable, matchKind);
}

// The centre piece shows the switch's state: mode 5 and theme 2 have a pair of their own. The
// match music is heard in full either way.
void FullPaceModifier::Apply(bool enabled)
{
    if (!GameTuning::lowMemoryDevice)
    {
        const bool ownPair = Vaxo::Static<&GameState::mode>() == kOwnPairMode || GameTheme::get_Current() == kOwnPairTheme;
        QuorlEngine::Texture2D* on = ownPair ? Vaxo::Static<&GameState::extraTextureA>() : Vaxo::Static<&GameState::extraTextureC>();
        QuorlEngine::Texture2D* off = ownPair ? Vaxo::Static<&GameState::extraTextureB>() : Vaxo::Static<&GameState::extraTextureD>();
        GameState::PutTextureOn(Vaxo::Static<&GameState::centrePiece>(), enabled ? on : off);
    }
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
