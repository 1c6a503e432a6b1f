/*
 * Declares the characters, their states and the interfaces they are reached through to one script
 * image. RegisterCharacterClasses is the entry: it lays down ICharacter and IPanelButton slot by
 * slot, then passes the same image name to the register function that belongs to the computer
 * players, to Character and to the states. The two interface helpers are private to this file, and
 * no data is kept here between calls.
 */
#include "Game/Characters/CharacterClasses.h"

#include "Game/Characters/ArenaTargetStates.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/CharacterArenaState.h"
#include "Game/Characters/CharacterBlastState.h"
#include "Game/Characters/CharacterDashState.h"
#include "Game/Characters/CharacterFallState.h"
#include "Game/Characters/CharacterIdleState.h"
#include "Game/Characters/CharacterKnockState.h"
#include "Game/Characters/CharacterResetState.h"
#include "Game/Characters/CharacterRingOutState.h"
#include "Game/Characters/CharacterStunState.h"
#include "Game/Characters/CharacterTurnState.h"
#include "Game/Characters/ComputerPlayer.h"
#include "Game/Characters/ComputerPlayerBase.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Characters/RoamingActor.h"

#include "Game/Core/ICharacter.h"
#include "Game/Core/IPanelButton.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
// Pairs a slot member with its script name, which is the member's name without the ending:
// IsKnockedOutSlot becomes "IsKnockedOut". The compiler checks that the slot exists but not the
// text beside it, so a renamed slot needs its string changed by hand.
void RegisterCharacterInterface(const char* image)
{
    // The contact code leans on several of these entries: HitCharacter asks the other side for
    // GetHitLevel, GetStateIndex and GetPlayerIndex and sends it into recoil with
    // ChangeStateByIndex, and the knock-out taunt asks IsEnlarged. A change to one of them reaches
    // into hits between characters.
    Vaxo::Interface<ICharacter>(image, "Game", "ICharacter")
        .Abstract<&ICharacter::IsKnockedOutSlot>("IsKnockedOut")
        .Abstract<&ICharacter::IsPanelPageTwoOrFourSlot>("IsPanelPageTwoOrFour")
        .Abstract<&ICharacter::GetPositionSlot>("GetPosition")
        .Abstract<&ICharacter::SetPositionSlot>("SetPosition")
        .Abstract<&ICharacter::GetRotationSlot>("GetRotation")
        .Abstract<&ICharacter::SetRotationSlot>("SetRotation")
        .Abstract<&ICharacter::SetMarkerVisibleSlot>("SetMarkerVisible")
        .Abstract<&ICharacter::GetHitLevelSlot>("GetHitLevel")
        .Abstract<&ICharacter::GetStateIndexSlot>("GetStateIndex")
        .Abstract<&ICharacter::ChangeStateByIndexSlot>("ChangeStateByIndex")
        .Abstract<&ICharacter::GetPanelSlot>("GetPanel")
        .Abstract<&ICharacter::SetAimToleranceSlot>("SetAimTolerance")
        .Abstract<&ICharacter::SetComputerTargetSlot>("SetComputerTarget")
        .Abstract<&ICharacter::GetPlayerIndexSlot>("GetPlayerIndex")
        .Abstract<&ICharacter::IsFinishedSlot>("IsFinished")
        .Abstract<&ICharacter::SpawnSlot>("Spawn")
        .Abstract<&ICharacter::DespawnSlot>("Despawn")
        .Abstract<&ICharacter::SetBrightnessSlot>("SetBrightness")
        .Abstract<&ICharacter::ResetSlot>("Reset")
        .Abstract<&ICharacter::SetPoweredSlot>("SetPowered")
        .Abstract<&ICharacter::SetEnlargedSlot>("SetEnlarged")
        .Abstract<&ICharacter::IsPoweredSlot>("IsPowered")
        .Abstract<&ICharacter::IsEnlargedSlot>("IsEnlarged")
        .Abstract<&ICharacter::StunSlot>("Stun")
        .Abstract<&ICharacter::FreezeSlot>("Freeze")
        .Abstract<&ICharacter::UnfreezeSlot>("Unfreeze")
        .Abstract<&ICharacter::StartFlashSlot>("StartFlash")
        .Abstract<&ICharacter::PlayFocusedClipSlot>("PlayFocusedClip")
        .Abstract<&ICharacter::PlayUnfocusedClipSlot>("PlayUnfocusedClip")
        .Abstract<&ICharacter::StartPulseSlot>("StartPulse")
        .Abstract<&ICharacter::StartFadeSlot>("StartFade")
        .Abstract<&ICharacter::ApplyBodyTextureSlot>("ApplyBodyTexture")
        .Abstract<&ICharacter::SelectSoundsSlot>("SelectSounds")
        .Abstract<&ICharacter::GetSoundASlot>("GetSoundA")
        .Abstract<&ICharacter::GetSoundBSlot>("GetSoundB")
        .Abstract<&ICharacter::GetSoundCSlot>("GetSoundC")
        .Abstract<&ICharacter::GetVoiceSoundSlot>("GetVoiceSound")
        .Abstract<&ICharacter::GetSoundESlot>("GetSoundE")
        .Abstract<&ICharacter::GetScoreSlot>("GetScore")
        .Abstract<&ICharacter::AddScoreSlot>("AddScore")
        .Abstract<&ICharacter::SetScoreSlot>("SetScore")
        .Abstract<&ICharacter::GetSeatStateSlot>("GetSeatState")
        .Abstract<&ICharacter::SetSeatStateSlot>("SetSeatState")
        .Abstract<&ICharacter::IsSpawnedSlot>("IsSpawned")
        .Abstract<&ICharacter::StopAnimationSlot>("StopAnimation");
}

// The entries come in opposite pairs (press and release, arm and disarm, on and off), so a button
// type has to supply both halves of a pair.
void RegisterPanelButtonInterface(const char* image)
{
    Vaxo::Interface<IPanelButton>(image, "Game", "IPanelButton")
        .Abstract<&IPanelButton::AutoPressSlot>("AutoPress")
        .Abstract<&IPanelButton::AutoReleaseSlot>("AutoRelease")
        .Abstract<&IPanelButton::ArmSlot>("Arm")
        .Abstract<&IPanelButton::DisarmSlot>("Disarm")
        .Abstract<&IPanelButton::SwitchAutoPlayerOnSlot>("SwitchAutoPlayerOn")
        .Abstract<&IPanelButton::SwitchAutoPlayerOffSlot>("SwitchAutoPlayerOff");
}
}

// A class missing from this list is not declared by this call, so a new state needs its own line
// here as well as its own register function.
void RegisterCharacterClasses(const char* image)
{
    // Both interfaces go ahead of the classes, so they are already declared when the class
    // registrations run.
    RegisterCharacterInterface(image);
    RegisterPanelButtonInterface(image);
    RegisterComputerPlayerBase(image);
    RegisterPanelComputerPlayer(image);
    RegisterComputerPlayer(image);
    // The dash, idle, fall, blast and knock states hold their owner as a Character*, so Character
    // is declared ahead of them.
    RegisterCharacter(image);
    RegisterArenaTargetStates(image);
    RegisterRoamingActor(image);
    RegisterCharacterDashState(image);
    RegisterCharacterTurnState(image);
    RegisterCharacterStunState(image);
    RegisterCharacterIdleState(image);
    RegisterCharacterFallState(image);
    RegisterCharacterBlastState(image);
    RegisterCharacterKnockState(image);
    RegisterCharacterArenaState(image);
    RegisterCharacterRingOutState(image);
    RegisterCharacterResetState(image);
}
}
