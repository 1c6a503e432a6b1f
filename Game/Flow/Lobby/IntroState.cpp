/*
 * Plays a chain of delayed bus messages in which each step posts the next: Enter posts the first
 * to the state's own channel, and OnMessage answers with the following one. Counted from the
 * entry, they fall due after about 1, 1.5 and 2.1 seconds. The state hears its steps only between
 * Enter and Exit.
 */
#include "Game/Flow/Lobby/IntroState.h"

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
constexpr int32_t kIntroStepChannel = 4;
constexpr int32_t kIntroMenuChannel = 3;
constexpr float kIntroFirstStepDelay = 1.0f;
constexpr float kIntroSecondStepDelay = 0.5f;
constexpr float kIntroMenuDelay = 0.6f;

// The values are the cases TextCase returns, so they must differ and stay clear of -1, its answer
// for an unknown text.
enum IntroStep : int32_t
{
    kIntroStepOne,
    kIntroStepTwo,
};

void SendIntroStep(int32_t channel, VString* text, float delay)
{
    MessageDispatcher::SendDelayed(channel, text, -1, -1.0f, QuorlEngine::Vector3 {}, delay);
}
}

IntroState* IntroState::New() { return Vaxo::New<IntroState>(); }

// The bus keeps a second registration of the same listener, which would deliver every step
// twice: an entry while still listening keeps one.
void IntroState::Enter(VObject*)
{
    MessageDispatcher::RemoveListener(this);
    MessageDispatcher::AddListener(this, kIntroStepChannel);
    SendIntroStep(kIntroStepChannel, GameText<IntroStepOneText>(), kIntroFirstStepDelay);
}

// Pending messages are not cancelled, so a menu command already posted still goes out.
void IntroState::Exit() { MessageDispatcher::RemoveListener(this); }

void IntroState::OnMessage(int32_t slot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    switch (TextCase<When<kIntroStepOne, IntroStepOneText>, When<kIntroStepTwo, IntroStepTwoText>>(stepCases, message.text))
    {
        case kIntroStepOne:
            SendIntroStep(kIntroStepChannel, GameText<IntroStepTwoText>(), kIntroSecondStepDelay);
            break;
        case kIntroStepTwo:
            // The chain ends here, since the state registers on the step channel only.
            SendIntroStep(kIntroMenuChannel, GameText<GameQuitText>(), kIntroMenuDelay);
            break;
        default:
            break;
    }
}

void RegisterIntroStateClass(const char* image)
{
    using I = IntroState;
    Vaxo::Class<I>(image, "Game", "IntroState")
        .Implements<IActorState>()
        .Implements<IMessageListener>()
        .StaticField<&I::stepCases>("stepCases", kVFieldAttrPrivate)
        VAXO_METHODS(I, Enter, Execute, Exit, OnMessage);
}
}
