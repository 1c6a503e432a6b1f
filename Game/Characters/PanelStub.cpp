/*
 * Passes the switch calls and the sprite update on to a computer player, which in turn works this
 * stub as its button. Init has to run first, because it makes the computer player that those calls
 * go through.
 */
#include "Game/Characters/PanelStub.h"

#include "Game/Characters/CharacterOperations.h"
#include "Game/Characters/ComputerPlayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
PanelStub* PanelStub::New(VObject* owner, ICharacter* character)
{
    auto* stub = Vaxo::New<PanelStub>();
    stub->Init(owner, character);
    return stub;
}

void PanelStub::Init(VObject* creator, ICharacter* character)
{
    // The button starts up before the computer player receives it, so a press or release made
    // while that player is set up is not overwritten.
    active = 1;
    SpriteObject::Init(creator);
    autoPlayer = ComputerPlayer::New(creator, character, Vaxo::AsInterface<IPanelButton>(this));
}

void PanelStub::SwitchAutoPlayerOn() { autoPlayer->Activate(); }

void PanelStub::SwitchAutoPlayerOff() { autoPlayer->Deactivate(); }

void PanelStub::Tick() { autoPlayer->Update(); }

void RegisterPanelStub(const char* image)
{
    using S = PanelStub;
    auto type = Vaxo::Class<S, SpriteObject>(image, "Game", "PanelStub");
    type.Field<&S::autoPlayer>("autoPlayer")
                     .Field<&S::active>("active")
                     VAXO_METHODS(S, Init, get_Active)
                     .Override<&S::Tick>("OnSpriteUpdate")
                     VAXO_METHODS(S, StartPulsing, StopPulsing);
    DeclarePanelButtonOperations(type);
}
}
