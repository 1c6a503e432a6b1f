/*
 * Tumbles a blasted character and drives it away from a fixed point. Enter picks the spin and
 * copies the effect point once, so Execute keeps using the same centre even if the placer moves
 * on. Exit straightens the model and clears the frozen flag, so leaving by any state change hands
 * back an upright character.
 */
#include "Game/Characters/CharacterBlastState.h"

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
using namespace CharacterStates;

CharacterBlastState* CharacterBlastState::New() { return Vaxo::New<CharacterBlastState>(); }

void CharacterBlastState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    model = owner->get_Model();
    static VString* const fallClip = KeptClipName(Content::Character::kFallClip);
    CrossFadeIfAnimated(owner, fallClip, kFadeSeconds);
    spin = RandomSpin();
    blastCentre = EffectPlacer::GetEffectPoint();
}

void CharacterBlastState::Execute()
{
    SpinModel(owner, spin);
    // The negative distance makes MoveTowards step away from the centre: from x = 3 with the
    // centre at x = 0 the next position is x = 4. Height counts in that step, so a centre above or
    // below the character shortens the part along the floor.
    Vector3 away = Vector3::MoveTowards(owner->GetPosition(), blastCentre, -kAwayPerUpdate);
    away.y = 0.0f;
    owner->SetPosition(away);
}

void CharacterBlastState::Exit()
{
    owner->frozen = false;
    StraightenModel(owner);
}

void RegisterCharacterBlastState(const char* image)
{
    using S = CharacterBlastState;
    Vaxo::Class<S>(image, "Game", "CharacterBlastState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, model, spin, blastCentre)
        VAXO_METHODS(S, Enter, Execute, Exit);
}
}
