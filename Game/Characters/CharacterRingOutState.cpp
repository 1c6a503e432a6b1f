/*
 * Enter stamps the time, silences the character and branches on the mode: one mode stops there,
 * one takes score and may end the game, and the rest report the fall of the focus player only.
 * Execute then polls until the delay is over and respawns the character once. The done flag links
 * the two: Enter sets it when the character is out, Execute once the respawn has been made.
 */
#include "Game/Characters/CharacterRingOutState.h"

#include "Game/Characters/Character.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Core/ModeClips.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
using namespace CharacterStates;

namespace
{
// Score alone decides who is in: a player still waiting to respawn counts as long as its score is
// above zero.
int32_t PlayersStillIn()
{
    VList<int32_t>* joined = Vaxo::Static<&GameState::joinedPlayers>();
    int32_t count = 0;
    for (int32_t index = joined->get_Count() - 1; index >= 0; --index)
        if (GameState::PlayerAt(joined->get_Item(index))->GetScore() > 0)
            ++count;
    return count;
}
}

CharacterRingOutState* CharacterRingOutState::New() { return Vaxo::New<CharacterRingOutState>(); }

void CharacterRingOutState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    enterTime = Now();
    done = false;
    owner->SilenceChannels();
    if (Vaxo::Static<&GameState::mode>() == kPointsMode)
        return;
    if (Vaxo::Static<&GameState::mode>() == kEliminationMode)
        ApplyElimination();
    else if (owner->GetPlayerIndex() == Vaxo::Static<&GameState::focusPlayer>())
        ReportCarrierFall();
}

void CharacterRingOutState::ApplyElimination()
{
    const int32_t slot = owner->GetPlayerIndex();
    const int32_t value = owner->GetScore();
    // With no score left nothing is taken, and done keeps Execute from respawning the character.
    if (value < 1)
        done = true;
    else
    {
        GameState::ApplyPlayerAmount(-kEliminationAmount, slot);
        GameState::lastScoreTime = Now();
        // The value was read before the deduction: 1000 means out, while 1001 still earns a
        // respawn.
        done = value <= kEliminationAmount;
    }
    if (PlayersStillIn() > 1)
        return;
    GameAudio::PlayClip(ModeClips::LastStanding(), 1.0f);
    // Channel 9 is delivered first because the cancel that follows drops what is still pending.
    MessageDispatcher::DeliverPendingNow(kPendingEffectsChannel);
    MessageDispatcher::CancelAllPending();
    // The time is shared by all characters, so two falls within two seconds send one message; the
    // clip and the cancel above are not held back by it.
    if (Now() - lastRoundEndTime > kEndRepeatSeconds)
    {
        lastRoundEndTime = Now();
        MessageDispatcher::Send(kEndChannel, GameText<EndHighText>());
    }
}

void CharacterRingOutState::ReportCarrierFall()
{
    const int32_t pusher = owner->lastHitBy;
    // Testing for -1 first keeps PlayerAt from being asked for a slot that means nobody. After a
    // touch at 10.0, a fall before 13.0 names the pusher, unless the pusher is knocked out itself.
    if (pusher != -1 && Now() < owner->lastHitTime + kPushSeconds && !GameState::PlayerAt(pusher)->IsKnockedOut())
        MessageDispatcher::Broadcast(kCarrierChannel, GameText<CarrierPushedText>(), pusher, -1.0f, Vector3 {});
    else
        MessageDispatcher::Send(kCarrierChannel, GameText<CarrierFellText>());
}

void CharacterRingOutState::Execute()
{
    // A pause only postpones the respawn: done stays false, so the test is made again on the next
    // update.
    if (done || Now() <= enterTime + GameTuning::endDelay || !GameState::IsInModeScene() || Vaxo::Static<&GameState::paused>())
        return;
    owner->stateMachine->ChangeState(nullptr);
    // A stun asked for while the character fell is kept for its return: it comes back stunned.
    GameState::RespawnAtRandomSpot(owner->GetPlayerIndex(), owner->hitWhileBouncing);
    // Cleared only after it was passed on, so this respawn gets the stun and the next one does not
    // inherit it.
    owner->hitWhileBouncing = false;
    done = true;
}

void CharacterRingOutState::Exit()
{
    EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), owner->motion->current.position, kSpawnEffectSeconds);
}

void RegisterCharacterRingOutState(const char* image)
{
    using S = CharacterRingOutState;
    Vaxo::Class<S>(image, "Game", "CharacterRingOutState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, enterTime, done)
        .StaticField<&S::lastRoundEndTime>("lastRoundEndTime")
        VAXO_METHODS(S, Enter, Execute, Exit);
}
}
