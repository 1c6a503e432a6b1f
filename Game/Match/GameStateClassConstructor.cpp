/*
 * Gives the game state's static fields their starting values, from the flow states and mode scenes
 * to the timing and fade values. Lists start without elements, while arrays get their full length
 * at once and have their slots filled later, as CreateModifiers does for modifiers.
 */
#include "Game/Core/GameState.h"

#include "Game/Core/ResourceRegistry.h"
#include "Game/Flow/Lobby/IntroState.h"
#include "Game/Flow/Lobby/LobbyState.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/ModeSetup.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"

// The game state's class constructor makes the flow states of the lobby and of every mode family,
// so it sits above them all, apart from the declaration the lower folders include.
namespace Game
{
namespace
{
// Counts the props array alone; extraProp is a separate field, so a walk over all scenery props
// visits ten.
constexpr int32_t kPropCount = 9;
}

void GameState::StaticInit()
{
    elapsedTime = 0.0f;
    flowStateA = ResourceRegistry::New();
    flowStateB = IntroState::New();
    lobbyState = LobbyState::New();
    defaultModeScene = ModeDefault::ModeDirector::New();
    modeScene11 = Mode11::ModeDirector::New();
    modeScene12 = Mode12::ModeDirector::New();
    modeScene13 = Mode13::ModeDirector::New();
    modeScene14 = Mode14::ModeDirector::New();
    modeScene15 = Mode15::ModeDirector::New();
    characterRandomClips = Vaxo::NewList<AudioClip*>();
    // Walks the fields' addresses, so each theme gets its own outer list.
    for (SoundGroups** themeSounds : {&themeSoundsDefault, &themeSounds1, &themeSounds2, &themeSounds3, &themeSounds4})
        *themeSounds = Vaxo::NewList<VList<AudioClip*>*>();
    props = Vaxo::NewArrayOf<TweenedFloat*>(kPropCount);
    joinedPlayers = Vaxo::NewList<int32_t>();
    confirmedPlayers = Vaxo::NewList<int32_t>();
    modifiers = Vaxo::NewArrayOf<IGameModifier*>(kSlotCount);
    // Same length as modifiers, because ApplyModifiers reads both with one index.
    modifierEnabled = Vaxo::NewArrayOf<bool>(kSlotCount);
    modeSetup = ModeSetup::New();
    musicSuppressed = false;
    paused = true;
    skinSet = 1;
    tweenPools = Vaxo::NewArrayOf<Vector3TweenPool*>(kSlotCount);
    periodicInterval = 0.8f;
    // Must follow the reset of elapsedTime; the first periodic time is therefore 0, not 0.8.
    nextPeriodicTime = elapsedTime;
    stepHold = false;
    bubbleLevel = 0;
    layerFadeState = 0;
    layerFadeStep = 1.0f;
}
}
