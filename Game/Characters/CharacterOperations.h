#pragma once
#include "Game/Characters/ICharacter.h"
#include "Game/Characters/IPanelButton.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

// The declarations a class makes to implement the character or the panel button interface with
// plain instance methods named as the interface's operations: every slot, in slot order.
namespace Game
{
template<class T>
Vaxo::ClassBuilder<T>& DeclareCharacterOperations(Vaxo::ClassBuilder<T>& type)
{
    return type.template Implements<ICharacter>()
        .template Method<&T::IsKnockedOut>("IsKnockedOut")
        .template Method<&T::IsPanelPageTwoOrFour>("IsPanelPageTwoOrFour")
        .template Method<&T::GetPosition>("GetPosition")
        .template Method<&T::SetPosition>("SetPosition")
        .template Method<&T::GetRotation>("GetRotation")
        .template Method<&T::SetRotation>("SetRotation")
        .template Method<&T::SetMarkerVisible>("SetMarkerVisible")
        .template Method<&T::GetHitLevel>("GetHitLevel")
        .template Method<&T::GetStateIndex>("GetStateIndex")
        .template Method<&T::ChangeStateByIndex>("ChangeStateByIndex")
        .template Method<&T::GetPanel>("GetPanel")
        .template Method<&T::SetAimTolerance>("SetAimTolerance")
        .template Method<&T::SetComputerTarget>("SetComputerTarget")
        .template Method<&T::GetPlayerIndex>("GetPlayerIndex")
        .template Method<&T::IsFinished>("IsFinished")
        .template Method<&T::Spawn>("Spawn")
        .template Method<&T::Despawn>("Despawn")
        .template Method<&T::SetBrightness>("SetBrightness")
        .template Method<&T::Reset>("Reset")
        .template Method<&T::SetPowered>("SetPowered")
        .template Method<&T::SetEnlarged>("SetEnlarged")
        .template Method<&T::IsPowered>("IsPowered")
        .template Method<&T::IsEnlarged>("IsEnlarged")
        .template Method<&T::Stun>("Stun")
        .template Method<&T::Freeze>("Freeze")
        .template Method<&T::Unfreeze>("Unfreeze")
        .template Method<&T::StartFlash>("StartFlash")
        .template Method<&T::PlayFocusedClip>("PlayFocusedClip")
        .template Method<&T::PlayUnfocusedClip>("PlayUnfocusedClip")
        .template Method<&T::StartPulse>("StartPulse")
        .template Method<&T::StartFade>("StartFade")
        .template Method<&T::ApplyBodyTexture>("ApplyBodyTexture")
        .template Method<&T::SelectSounds>("SelectSounds")
        .template Method<&T::GetSoundA>("GetSoundA")
        .template Method<&T::GetSoundB>("GetSoundB")
        .template Method<&T::GetSoundC>("GetSoundC")
        .template Method<&T::GetVoiceSound>("GetVoiceSound")
        .template Method<&T::GetSoundE>("GetSoundE")
        .template Method<&T::GetScore>("GetScore")
        .template Method<&T::AddScore>("AddScore")
        .template Method<&T::SetScore>("SetScore")
        .template Method<&T::GetSeatState>("GetSeatState")
        .template Method<&T::SetSeatState>("SetSeatState")
        .template Method<&T::IsSpawned>("IsSpawned")
        .template Method<&T::StopAnimation>("StopAnimation");
}

template<class T>
Vaxo::ClassBuilder<T>& DeclarePanelButtonOperations(Vaxo::ClassBuilder<T>& type)
{
    return type.template Implements<IPanelButton>()
        .template Method<&T::AutoPress>("AutoPress")
        .template Method<&T::AutoRelease>("AutoRelease")
        .template Method<&T::Arm>("Arm")
        .template Method<&T::Disarm>("Disarm")
        .template Method<&T::SwitchAutoPlayerOn>("SwitchAutoPlayerOn")
        .template Method<&T::SwitchAutoPlayerOff>("SwitchAutoPlayerOff");
}
}
