/*
 * Slows a waiting character and breaks up its base idle with numbered clips at random times. Enter
 * sets the first time, and Execute plays a clip once that time has passed, queues the base idle
 * behind it and draws the next time.
 */
#include "Game/Characters/CharacterIdleState.h"

#include <string>

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
using namespace CharacterStates;

namespace
{
constexpr int32_t kPlayNow = 2;

float NextIdleTime() { return Now() + QuorlEngine::Random::Range(CharacterIdleState::kShortestWait, CharacterIdleState::kLongestWait); }

// Takes 1 to 4, not a zero-based index. The names are built on the first call and reused; raising
// kIdleClipCount without adding an entry would leave a null name at the end.
VString* NumberedIdleClip(int32_t number)
{
    static VString* const clips[CharacterIdleState::kIdleClipCount] = {
        KeptClipName((std::string(Content::Character::kIdleClip) + "1").c_str()),
        KeptClipName((std::string(Content::Character::kIdleClip) + "2").c_str()),
        KeptClipName((std::string(Content::Character::kIdleClip) + "3").c_str()),
        KeptClipName((std::string(Content::Character::kIdleClip) + "4").c_str()),
    };
    return clips[number - 1];
}
}

CharacterIdleState* CharacterIdleState::New() { return Vaxo::New<CharacterIdleState>(); }

void CharacterIdleState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    model = owner->get_Model();
    enterTime = Now();
    if (!owner->idleLocked)
        nextIdleTime = NextIdleTime();
}

void CharacterIdleState::Execute()
{
    // Comes before the lock test, so a locked idle still slows down.
    owner->ApplyFriction();
    if (owner->idleLocked || nextIdleTime >= Now())
        return;
    static VString* const baseClip = KeptClipName(Content::Character::kIdleClip);
    // The upper bound is exclusive, so this draws 1 to 4. The numbered clip starts at once and the
    // base idle waits for it to finish, so the order of the two calls matters.
    CrossFadeQueued(owner, NumberedIdleClip(QuorlEngine::Random::RangeInt(1, kIdleClipCount + 1)), kFadeSeconds, kPlayNow);
    CrossFadeQueued(owner, baseClip, kFadeSeconds, QuorlEngine::Animation::kCompleteOthers);
    // The wait runs from the start of the clip, not its end, so a long clip uses up part of it.
    nextIdleTime = NextIdleTime();
}

void RegisterCharacterIdleState(const char* image)
{
    using S = CharacterIdleState;
    Vaxo::Class<S>(image, "Game", "CharacterIdleState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, enterTime, nextIdleTime, model)
        VAXO_METHODS(S, Enter, Execute, Exit);
}
}
