/*
 * Declares one player's operations as a table of slots, without data or bodies. Each operation
 * stands here twice: a declaration ending in Slot fixes its signature and its place in the order,
 * and a dispatch line further down ties the plain name that callers write to that declaration. A
 * new operation therefore needs both entries, and a changed signature concerns whatever fills or
 * calls that slot. Positions and rotations travel by value, while clips and the panel are handed
 * out as pointers.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
// Only pointers to it are used here, so this declaration is enough and the clip's own header need
// not be included.
struct AudioClip;
}

namespace Game
{
// How everything in the game addresses a player: the game state's four player slots, the flow and
// mode scripts, the character states and other characters during contacts. Callers name the
// operations by their position, so the declaration order is the slot order and never changes.
// GetPanel answers the player's panel object, or null for a player without one.
struct ICharacter
{
    using Vector3 = QuorlEngine::Vector3;
    using AudioClip = QuorlEngine::AudioClip;

    // The first of 45 slots. An entry put in or taken out between two others shifts each one after
    // it: a new line above GetPositionSlot, now third, would make it fourth, and a caller still
    // using the third position would reach the new entry.
    bool IsKnockedOutSlot();
    bool IsPanelPageTwoOrFourSlot();
    Vector3 GetPositionSlot();
    void SetPositionSlot(Vector3 position);
    Vector3 GetRotationSlot();
    void SetRotationSlot(Vector3 eulerAngles);
    void SetMarkerVisibleSlot(bool visible);
    int32_t GetHitLevelSlot();
    int32_t GetStateIndexSlot();
    void ChangeStateByIndexSlot(int32_t index);
    VObject* GetPanelSlot();
    void SetAimToleranceSlot(int32_t degrees);
    void SetComputerTargetSlot(int32_t slot);
    int32_t GetPlayerIndexSlot();
    bool IsFinishedSlot();
    // The place comes as three separate floats and the turn as a single yaw in degrees, where
    // SetPositionSlot and SetRotationSlot take whole vectors.
    void SpawnSlot(float x, float y, float z, float yawDegrees);
    void DespawnSlot();
    void SetBrightnessSlot(float brightness);
    void ResetSlot();
    void SetPoweredSlot(bool on, bool withVoice);
    void SetEnlargedSlot(bool enlarged);
    bool IsPoweredSlot();
    bool IsEnlargedSlot();
    void StunSlot(int32_t kind);
    void FreezeSlot();
    void UnfreezeSlot();
    void StartFlashSlot(float target);
    void PlayFocusedClipSlot();
    void PlayUnfocusedClipSlot(int32_t skip);
    void StartPulseSlot();
    void StartFadeSlot();
    void ApplyBodyTextureSlot(bool own);
    void SelectSoundsSlot(bool first);
    AudioClip* GetSoundASlot();
    AudioClip* GetSoundBSlot();
    AudioClip* GetSoundCSlot();
    AudioClip* GetVoiceSoundSlot();
    AudioClip* GetSoundESlot();
    int32_t GetScoreSlot();
    // The amount is signed, so the type also admits a negative one.
    void AddScoreSlot(int32_t amount);
    void SetScoreSlot(int32_t score);
    int32_t GetSeatStateSlot();
    void SetSeatStateSlot(int32_t state);
    bool IsSpawnedSlot();
    void StopAnimationSlot();

    // The 45 dispatch lines follow the order of the declarations, so the two lists can be compared
    // entry by entry.
    VAXO_DISPATCH(IsKnockedOut, IsKnockedOutSlot)
    VAXO_DISPATCH(IsPanelPageTwoOrFour, IsPanelPageTwoOrFourSlot)
    VAXO_DISPATCH(GetPosition, GetPositionSlot)
    VAXO_DISPATCH(SetPosition, SetPositionSlot)
    VAXO_DISPATCH(GetRotation, GetRotationSlot)
    VAXO_DISPATCH(SetRotation, SetRotationSlot)
    VAXO_DISPATCH(SetMarkerVisible, SetMarkerVisibleSlot)
    VAXO_DISPATCH(GetHitLevel, GetHitLevelSlot)
    VAXO_DISPATCH(GetStateIndex, GetStateIndexSlot)
    VAXO_DISPATCH(ChangeStateByIndex, ChangeStateByIndexSlot)
    VAXO_DISPATCH(GetPanel, GetPanelSlot)
    VAXO_DISPATCH(SetAimTolerance, SetAimToleranceSlot)
    VAXO_DISPATCH(SetComputerTarget, SetComputerTargetSlot)
    VAXO_DISPATCH(GetPlayerIndex, GetPlayerIndexSlot)
    VAXO_DISPATCH(IsFinished, IsFinishedSlot)
    VAXO_DISPATCH(Spawn, SpawnSlot)
    VAXO_DISPATCH(Despawn, DespawnSlot)
    VAXO_DISPATCH(SetBrightness, SetBrightnessSlot)
    VAXO_DISPATCH(Reset, ResetSlot)
    VAXO_DISPATCH(SetPowered, SetPoweredSlot)
    VAXO_DISPATCH(SetEnlarged, SetEnlargedSlot)
    VAXO_DISPATCH(IsPowered, IsPoweredSlot)
    VAXO_DISPATCH(IsEnlarged, IsEnlargedSlot)
    VAXO_DISPATCH(Stun, StunSlot)
    VAXO_DISPATCH(Freeze, FreezeSlot)
    VAXO_DISPATCH(Unfreeze, UnfreezeSlot)
    VAXO_DISPATCH(StartFlash, StartFlashSlot)
    VAXO_DISPATCH(PlayFocusedClip, PlayFocusedClipSlot)
    VAXO_DISPATCH(PlayUnfocusedClip, PlayUnfocusedClipSlot)
    VAXO_DISPATCH(StartPulse, StartPulseSlot)
    VAXO_DISPATCH(StartFade, StartFadeSlot)
    VAXO_DISPATCH(ApplyBodyTexture, ApplyBodyTextureSlot)
    VAXO_DISPATCH(SelectSounds, SelectSoundsSlot)
    VAXO_DISPATCH(GetSoundA, GetSoundASlot)
    VAXO_DISPATCH(GetSoundB, GetSoundBSlot)
    VAXO_DISPATCH(GetSoundC, GetSoundCSlot)
    VAXO_DISPATCH(GetVoiceSound, GetVoiceSoundSlot)
    VAXO_DISPATCH(GetSoundE, GetSoundESlot)
    VAXO_DISPATCH(GetScore, GetScoreSlot)
    VAXO_DISPATCH(AddScore, AddScoreSlot)
    VAXO_DISPATCH(SetScore, SetScoreSlot)
    VAXO_DISPATCH(GetSeatState, GetSeatStateSlot)
    VAXO_DISPATCH(SetSeatState, SetSeatStateSlot)
    VAXO_DISPATCH(IsSpawned, IsSpawnedSlot)
    VAXO_DISPATCH(StopAnimation, StopAnimationSlot)
};
}
