#pragma once
#include "Game/Core/ICharacter.h"
#include "Game/Core/IPanelButton.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

// The declarations a class makes to implement the character or the panel button interface with
// plain instance methods named as the interface's operations: every slot, in slot order.
namespace Game
{
template<class T>
Vaxo::ClassBuilder<T>& DeclareCharacterOperations(Vaxo::ClassBuilder<T>& type)
{
    return type.template Implements<ICharacter>()
        VAXO_METHODS(T, IsKnockedOut, IsPanelPageTwoOrFour, GetPosition, SetPosition, GetRotation, SetRotation)
        VAXO_METHODS(T, SetMarkerVisible, GetHitLevel, GetStateIndex, ChangeStateByIndex, GetPanel, SetAimTolerance)
        VAXO_METHODS(T, SetComputerTarget, GetPlayerIndex, IsFinished, Spawn, Despawn, SetBrightness, Reset, SetPowered)
        VAXO_METHODS(T, SetEnlarged, IsPowered, IsEnlarged, Stun, Freeze, Unfreeze, StartFlash, PlayFocusedClip)
        VAXO_METHODS(T, PlayUnfocusedClip, StartPulse, StartFade, ApplyBodyTexture, SelectSounds, GetSoundA, GetSoundB)
        VAXO_METHODS(T, GetSoundC, GetVoiceSound, GetSoundE, GetScore, AddScore, SetScore, GetSeatState, SetSeatState)
        VAXO_METHODS(T, IsSpawned, StopAnimation);
}

template<class T>
Vaxo::ClassBuilder<T>& DeclarePanelButtonOperations(Vaxo::ClassBuilder<T>& type)
{
    return type.template Implements<IPanelButton>()
        VAXO_METHODS(T, AutoPress, AutoRelease, Arm, Disarm, SwitchAutoPlayerOn, SwitchAutoPlayerOff);
}
}
