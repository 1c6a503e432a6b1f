/*
 * Ties a character to the button that works it and keeps the state a computer player decides from.
 * After Init, SetTarget and OnMessage do not act on the button; they change the target, the mode
 * or the time of the next decision, and the derived class's Update picks that up. Deactivate is
 * the exception and calls the button directly.
 */
#include "Game/Characters/ComputerPlayerBase.h"

#include "Game/Core/ICharacter.h"
#include "Game/Core/IPanelButton.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Core/ExtraCarrier.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoVirtual.h"

namespace Game
{
void ComputerPlayerBase::Init(VObject* creator, ICharacter* character, IPanelButton* control)
{
    targetIndex = -1;
    // Only the game state instance is passed on as creator; any other object is replaced by null.
    SpriteObject::Init(creator == static_cast<VObject*>(Vaxo::Static<&GameState::instance>()) ? creator : nullptr);
    // Checked before they are stored, because later code calls player and button without a null
    // test.
    Vaxo::CheckNotNull(character);
    Vaxo::CheckNotNull(control);
    player = character;
    button = control;
    // Records the button as held without calling it, so the first call WorkButton makes is a
    // release.
    buttonState = kHeld;
    mode = kInitialStandMode;
    MessageDispatcher::AddListener(this, kCommandChannel);
}

void ComputerPlayerBase::Deactivate()
{
    active = false;
    // Called whatever buttonState says, so that the button and its record agree once updates stop.
    HoldButton();
    buttonState = kHeld;
}

void ComputerPlayerBase::SetTarget(int32_t slot)
{
    // A slot of -1 withdraws the order: target and mode stay until the next decision, which falls
    // due as soon as the clock moves on.
    if (slot == -1)
    {
        nextDecisionTime = Now();
        return;
    }
    targetIndex = slot;
    // Written directly, so the fixed hold below applies and not a random wait from the derived
    // class's SetMode.
    mode = kChaseMode;
    nextDecisionTime = Now() + kTargetHoldSeconds;
}

void ComputerPlayerBase::OnMessage(int32_t slot)
{
    // The slot is an index into the dispatcher's messages, not a player slot.
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    // Update asks for a clock strictly past the decision time; setting it one second back makes a
    // decision due even if the clock has not moved.
    if (IsText<CarrierPushedText>(commandCases, message.text))
        nextDecisionTime = Now() - 1.0f;
}

void ComputerPlayerBase::ReleaseButton() { button->AutoPress(); }

void ComputerPlayerBase::HoldButton() { button->AutoRelease(); }

ICharacter* ComputerPlayerBase::PlayerInSlot(int32_t slot)
{
    VArrayOf<ICharacter*>* players = Vaxo::Static<&GameState::players>();
    // An empty slot gives null as well, so one null test covers both a bad index and a missing
    // player.
    if (slot < 0 || slot >= kSlotCount || players == nullptr || slot >= players->length)
        return nullptr;
    return Vaxo::ArrayAt<ICharacter*>(players, slot);
}

float ComputerPlayerBase::Now() { return Vaxo::Static<&GameState::elapsedTime>(); }

// The point is written only on success; on false the caller's previous aim is intact.
bool ComputerPlayerBase::AimAtWorldObject(Vector3& aimPoint)
{
    if (Vaxo::Static<&GameState::worldObject>() == nullptr)
        return false;
    aimPoint = Vaxo::Static<&GameState::worldObject>()->GetPosition();
    return true;
}

bool ComputerPlayerBase::AimAtArenaTarget(Vector3& aimPoint) { return Mode11::ExtraCarrierPosition(aimPoint); }

void RegisterComputerPlayerBase(const char* image)
{
    using P = ComputerPlayerBase;
    Vaxo::Class<P, SpriteObject>(image, "Game", "ComputerPlayerBase")
        .Implements<IMessageListener>()
        VAXO_FIELDS(P, active, player, button, aim, nextDecisionTime, targetIndex, buttonState, mode)
        .StaticField<&P::commandCases>("commandCases", kVFieldAttrPrivate)
        VAXO_METHODS(P, Init, Activate, Deactivate, SetTarget, OnMessage);
}
}
