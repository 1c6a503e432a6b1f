/*
 * Holds the character in its knock clip until control may return. Enter works out both times from
 * the clip's length; Execute slows the body and, once the earlier time is reached, leaves for
 * driveState or ResumeControl depending on the control.
 */
#include "Game/Characters/CharacterKnockState.h"

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"

namespace Game
{
using namespace CharacterStates;

namespace
{
VString* KnockClip()
{
    static VString* const clip = KeptClipName(Content::Character::kKnockClip);
    return clip;
}

// Without a model, an animation or the clip the length is 0, so both times equal the entry time
// and control returns on the first Execute.
float KnockClipLength(QuorlEngine::GameObject* model)
{
    QuorlEngine::Animation* animation = QuorlEngine::Object::op_Implicit(model) ? model->GetComponent<QuorlEngine::Animation>() : nullptr;
    QuorlEngine::AnimationState* state = QuorlEngine::Object::op_Implicit(animation) ? animation->GetState(KnockClip()) : nullptr;
    return state != nullptr ? state->get_length() : 0.0f;
}
}

CharacterKnockState* CharacterKnockState::New() { return Vaxo::New<CharacterKnockState>(); }

void CharacterKnockState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    done = false;
    model = owner->get_Model();
    clipLength = KnockClipLength(model);
    enterTime = Now();
    // A 2 s clip entered at 10.0 lets a held control drive from 11.4; with the control up, the
    // character waits until 12.0.
    resumeTime = enterTime + clipLength * kResumeShare;
    CrossFade(owner, KnockClip(), kFadeSeconds);
}

void CharacterKnockState::Execute()
{
    owner->ApplyFriction();
    if (done || Now() < resumeTime)
        return;
    if (owner->IsControlHeld())
    {
        // Set before the state change, so another Execute on this state cannot ask for a second
        // one. Enter clears it for the next knock.
        done = true;
        owner->stateMachine->ChangeState(owner->driveState);
    }
    else if (Now() >= enterTime + clipLength)
    {
        done = true;
        owner->ResumeControl();
    }
}

void CharacterKnockState::Exit() { owner->frozen = false; }

void RegisterCharacterKnockState(const char* image)
{
    using S = CharacterKnockState;
    Vaxo::Class<S>(image, "Game", "CharacterKnockState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, model, resumeTime, clipLength, done, enterTime)
        VAXO_METHODS(S, Enter, Execute, Exit);
}
}
