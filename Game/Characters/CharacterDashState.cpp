/*
 * Spends the stored charge as one push and then accelerates along the heading while the control is
 * held. Enter takes the charge from the motion record; Execute adds to the velocity through
 * Character::AddPush until release or a freeze returns the character to steerState.
 */
#include "Game/Characters/CharacterDashState.h"

#include <algorithm>

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Core/GameTheme.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
using namespace CharacterStates;

CharacterDashState* CharacterDashState::New() { return Vaxo::New<CharacterDashState>(); }

void CharacterDashState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    body = owner->motion;
    model = owner->get_Model();
    static VString* const dashClip = KeptClipName(Content::Character::kDashClip);
    CrossFadeIfAnimated(owner, dashClip, kFadeSeconds);
    // TakeCharge also disarms the record, so entering again before it is armed gives a push of
    // zero, though the clip still plays.
    const float impulse = body->current.TakeCharge() * Step();
    owner->AddPush(HeadingDirection(body->current.rotation.y) * impulse);
    if (GameTheme::get_Current() == kDustTheme)
        owner->SpawnPuff();
}

void CharacterDashState::Execute()
{
    // Tested first, so while input is blocked the dash neither accelerates nor ends, even if the
    // control is let go.
    if (owner->IsInputBlocked())
        return;
    if (!owner->IsControlHeld() || owner->frozen)
    {
        owner->stateMachine->ChangeState(owner->steerState);
        return;
    }
    const Vector3 direction = HeadingDirection(body->current.rotation.y);
    owner->AddPush(direction * (body->current.Acceleration() * Step() * DriveFactor(direction, body->current.velocity)));
}

float CharacterDashState::DriveFactor(Vector3 heading, Vector3 velocity)
{
    // Both vectors are normalized, so the angle alone counts, not the speed. At 120 degrees the
    // dot product is -0.5 and the factor 1 + 0.8 * 0.5 = 1.4; from 90 degrees down min gives 0 and
    // the factor stays 1.
    const float alongMotion = Vector3::Dot(Vector3::Normalize(heading), Vector3::Normalize(velocity));
    return 1.0f - kAgainstMotionBoost * std::min(alongMotion, 0.0f);
}

void RegisterCharacterDashState(const char* image)
{
    using S = CharacterDashState;
    Vaxo::Class<S>(image, "Game", "CharacterDashState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, body, model)
        VAXO_METHODS(S, Enter, Execute, Exit, DriveFactor);
}
}
