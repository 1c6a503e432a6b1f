/*
 * Pushes the character outward once, then lets it drift and tumble. Enter lowers the sprite's
 * damping and keeps the old value for Exit, so the two must run as a pair.
 */
#include "Game/Characters/CharacterFallState.h"

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
using namespace CharacterStates;

CharacterFallState* CharacterFallState::New() { return Vaxo::New<CharacterFallState>(); }

void CharacterFallState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    model = owner->get_Model();
    static VString* const fallClip = KeptClipName(Content::Character::kFallClip);
    CrossFadeIfAnimated(owner, fallClip, kFadeSeconds);
    spin = RandomSpin();
    SpriteRecord& sprite = SpriteOf(owner);
    // The position itself serves as the outward direction, which takes the arena's centre as the
    // origin. The push goes to the sprite record alone, unlike AddPush.
    sprite.velocity = sprite.velocity + Vector3::Normalize(sprite.position) * kOutwardPush;
    // Saved before it is scaled: 0.9 becomes 0.27 for the fall and returns to 0.9. A second Enter
    // without Exit would save 0.27 as the old value.
    motionFactor = sprite.damping;
    sprite.damping *= kDriftFactor;
}

void CharacterFallState::Execute() { SpinModel(owner, spin); }

void CharacterFallState::Exit()
{
    StraightenModel(owner);
    // A negative id means there is no sprite record to give the damping back to.
    if (owner->spriteId >= 0)
        SpriteOf(owner).damping = motionFactor;
}

void RegisterCharacterFallState(const char* image)
{
    using S = CharacterFallState;
    Vaxo::Class<S>(image, "Game", "CharacterFallState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, model, spin, motionFactor)
        VAXO_METHODS(S, Enter, Execute, Exit);
}
}
