/*
 * Gives tests a managed character whose state they can set and read directly where the game works
 * through Game::ICharacter. RegisterMatchPlayerClass describes the class to the runtime,
 * SeatFourPlayers creates four instances of it and puts them in the static game state, and
 * PlayerInSlot gets them back with their concrete type. Registration comes before seating, which
 * looks the class up to create its objects.
 */
#pragma once
#include <cstdint>

#include "Game/Characters/CharacterOperations.h"
#include "Game/Core/ICharacter.h"
#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct AudioClip;
}

// A player in a match as the game state sees it: a score, the powered and enlarged marks, its
// three music clips, and counts of the focus clips it was asked to play. Everything else is inert.
namespace matchplayers
{
struct MatchPlayer : VObject
{
    using Vector3 = QuorlEngine::Vector3;
    using AudioClip = QuorlEngine::AudioClip;

    // SeatFourPlayers writes only this field; the others count on a new object starting zeroed.
    int32_t playerIndex;
    int32_t score;
    int32_t stateIndex;
    bool powered;
    bool enlarged;
    bool finished;
    int32_t focusedClips;
    int32_t unfocusedClips;
    int32_t poweredCalls;
    AudioClip* soundA;
    AudioClip* soundB;
    AudioClip* soundC;

    bool IsKnockedOut() { return false; }
    bool IsPanelPageTwoOrFour() { return false; }
    Vector3 GetPosition() { return {}; }
    void SetPosition(Vector3) {}
    Vector3 GetRotation() { return {}; }
    void SetRotation(Vector3) {}
    void SetMarkerVisible(bool) {}
    int32_t GetHitLevel() { return 0; }
    int32_t GetStateIndex() { return stateIndex; }
    // The request is dropped, so GetStateIndex keeps returning what the test put in stateIndex.
    void ChangeStateByIndex(int32_t) {}
    VObject* GetPanel() { return nullptr; }
    void SetAimTolerance(int32_t) {}
    void SetComputerTarget(int32_t) {}
    int32_t GetPlayerIndex() { return playerIndex; }
    bool IsFinished() { return finished; }
    void Spawn(float, float, float, float) {}
    void Despawn() {}
    void SetBrightness(float) {}
    void Reset() {}
    // Counts calls, not changes: on, on, off leaves poweredCalls at 3 and powered false. The
    // second argument is ignored.
    void SetPowered(bool on, bool)
    {
        powered = on;
        ++poweredCalls;
    }
    void SetEnlarged(bool on) { enlarged = on; }
    bool IsPowered() { return powered; }
    bool IsEnlarged() { return enlarged; }
    void Stun(int32_t) {}
    void Freeze() {}
    void Unfreeze() {}
    void StartFlash(float) {}
    void PlayFocusedClip() { ++focusedClips; }
    void PlayUnfocusedClip(int32_t) { ++unfocusedClips; }
    void StartPulse() {}
    void StartFade() {}
    void ApplyBodyTexture(bool) {}
    void SelectSounds(bool) {}
    AudioClip* GetSoundA() { return soundA; }
    AudioClip* GetSoundB() { return soundB; }
    AudioClip* GetSoundC() { return soundC; }
    AudioClip* GetVoiceSound() { return nullptr; }
    AudioClip* GetSoundE() { return nullptr; }
    int32_t GetScore() { return score; }
    // No clamping: a score of 3 with an amount of -5 becomes -2.
    void AddScore(int32_t amount) { score += amount; }
    void SetScore(int32_t value) { score = value; }
    int32_t GetSeatState() { return 0; }
    void SetSeatState(int32_t) {}
    bool IsSpawned() { return true; }
    void StopAnimation() {}
};

inline void RegisterMatchPlayerClass(const char* image)
{
    using T = MatchPlayer;
    auto type = Vaxo::Class<T>(image, "", "MatchPlayer");
    // Lists each field of the struct, the clip references included; keep the two in step.
    type.Field<&T::playerIndex>("playerIndex")
        .Field<&T::score>("score")
        .Field<&T::stateIndex>("stateIndex")
        .Field<&T::powered>("powered")
        .Field<&T::enlarged>("enlarged")
        .Field<&T::finished>("finished")
        .Field<&T::focusedClips>("focusedClips")
        .Field<&T::unfocusedClips>("unfocusedClips")
        .Field<&T::poweredCalls>("poweredCalls")
        .Field<&T::soundA>("soundA")
        .Field<&T::soundB>("soundB")
        .Field<&T::soundC>("soundC");
    Game::DeclareCharacterOperations(type);
}

// The player in a slot of the game state.
inline MatchPlayer* PlayerInSlot(int32_t slot)
{
    // The cast is unchecked, so the slot must hold a MatchPlayer, as after SeatFourPlayers; an
    // empty slot gives null.
    return reinterpret_cast<MatchPlayer*>(Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, slot));
}

// Four fresh players in the game state's slots (player index = slot, no score, no clips), and
// the game state's per-slot focus flags and joined list made anew.
inline void SeatFourPlayers()
{
    using Game::GameState;
    // A new array replaces the old players instead of resetting them, so a pointer taken from
    // PlayerInSlot before this call no longer refers to a seated player.
    GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(4);
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        // Creating the object and running its constructor are two separate steps here.
        auto* player = static_cast<MatchPlayer*>(Vaxo::NewObject(VClassOf<MatchPlayer>::Get()));
        Vaxo::RunDefaultConstructor(player);
        player->playerIndex = slot;
        Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot) = Vaxo::AsInterface<Game::ICharacter>(player);
    }
    GameState::focused = Vaxo::NewArrayOf<bool>(4);
    // The list starts empty: seating a player does not join it, so a test that needs joined
    // players adds their indices itself.
    GameState::joinedPlayers = Vaxo::NewList<int32_t>();
}
}
