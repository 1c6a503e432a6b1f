#pragma once
#include <string>
#include <vector>

#include "Game/Characters/CharacterOperations.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct AudioClip;
}

// A player for the game's tests: it stands where a test puts it, answers the queries from its
// fields (its player index is its slot) and writes the calls that change it, with their
// arguments, to the journal. Its panel is itself (it also answers the panel button interface)
// unless a test clears hasPanel. A test world declares it in its own image.
namespace standin
{
// Every stand-in's calls since the last clear, as "slot Name args".
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> calls;
    return calls;
}

struct StandInPlayer : VObject
{
    using Vector3 = QuorlEngine::Vector3;
    using AudioClip = QuorlEngine::AudioClip;

    Vector3 position;
    bool knockedOut;
    bool spawned;
    bool hasPanel;
    // A panel of its own a test gives it, answered in place of itself.
    VObject* ownPanel = nullptr;
    bool pageTwoOrFour;
    bool enlarged;
    int32_t score;
    int32_t slot;
    // The character's state index: a stun holds it at 1 until a change of state by index.
    int32_t stateIndex;

    static StandInPlayer* New(int32_t slot)
    {
        auto* player = static_cast<StandInPlayer*>(Vaxo::NewObject(VClassOf<StandInPlayer>::Get()));
        Vaxo::RunDefaultConstructor(player);
        player->slot = slot;
        player->hasPanel = true;
        player->spawned = true;
        return player;
    }
    void Note(const std::string& call) { Journal().push_back(std::to_string(slot) + " " + call); }

    bool IsKnockedOut() { return knockedOut; }
    bool IsPanelPageTwoOrFour() { return pageTwoOrFour; }
    Vector3 GetPosition() { return position; }
    void SetPosition(Vector3 p) { position = p; }
    Vector3 GetRotation() { return {}; }
    void SetRotation(Vector3) {}
    void SetMarkerVisible(bool) {}
    int32_t GetHitLevel() { return 0; }
    int32_t GetStateIndex() { return stateIndex; }
    void ChangeStateByIndex(int32_t index) { stateIndex = index; }
    VObject* GetPanel() { return ownPanel != nullptr ? ownPanel : hasPanel ? this : nullptr; }
    void SetAimTolerance(int32_t) {}
    void SetComputerTarget(int32_t) {}
    int32_t GetPlayerIndex() { return slot; }
    bool IsFinished() { return false; }
    void Spawn(float x, float y, float z, float yaw)
    {
        position = {x, y, z};
        spawned = true;
        Note("Spawn " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "," + std::to_string(yaw));
    }
    void Despawn() { Note("Despawn"); }
    void SetBrightness(float brightness) { Note("SetBrightness " + std::to_string(brightness)); }
    void Reset() { Note("Reset"); }
    void SetPowered(bool on, bool withVoice) { Note("SetPowered " + std::to_string(on) + "," + std::to_string(withVoice)); }
    void SetEnlarged(bool on) { Note("SetEnlarged " + std::to_string(on)); }
    bool IsPowered() { return false; }
    bool IsEnlarged() { return enlarged; }
    void Stun(int32_t kind)
    {
        stateIndex = 1;
        Note("Stun " + std::to_string(kind));
    }
    void Freeze() { Note("Freeze"); }
    void Unfreeze() { Note("Unfreeze"); }
    void StartFlash(float target) { Note("StartFlash " + std::to_string(target)); }
    void PlayFocusedClip() {}
    void PlayUnfocusedClip(int32_t) {}
    void StartPulse() {}
    void StartFade() {}
    void ApplyBodyTexture(bool) {}
    void SelectSounds(bool) {}
    AudioClip* GetSoundA() { return nullptr; }
    AudioClip* GetSoundB() { return nullptr; }
    AudioClip* GetSoundC() { return nullptr; }
    AudioClip* GetVoiceSound() { return nullptr; }
    AudioClip* GetSoundE() { return nullptr; }
    int32_t GetScore() { return score; }
    void AddScore(int32_t amount) { score += amount; }
    void SetScore(int32_t value) { score = value; }
    int32_t GetSeatState() { return 0; }
    void SetSeatState(int32_t) {}
    bool IsSpawned() { return spawned; }
    void StopAnimation() {}

    void AutoPress() {}
    void AutoRelease() {}
    void Arm() { Note("Arm"); }
    void Disarm() { Note("Disarm"); }
    void SwitchAutoPlayerOn() { Note("SwitchAutoPlayerOn"); }
    void SwitchAutoPlayerOff() { Note("SwitchAutoPlayerOff"); }
};

inline void RegisterStandInPlayer(const char* image)
{
    using P = StandInPlayer;
    auto player = Vaxo::Class<P>(image, "", "StandInPlayer");
    player.Field<&P::position>("position")
        .Field<&P::knockedOut>("knockedOut")
        .Field<&P::spawned>("spawned")
        .Field<&P::hasPanel>("hasPanel")
        .Field<&P::pageTwoOrFour>("pageTwoOrFour")
        .Field<&P::enlarged>("enlarged")
        .Field<&P::score>("score")
        .Field<&P::slot>("slot")
        .Field<&P::stateIndex>("stateIndex");
    Game::DeclarePanelButtonOperations(Game::DeclareCharacterOperations(player));
}
}
