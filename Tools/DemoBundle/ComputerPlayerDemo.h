#pragma once
#include "Game/Characters/ComputerPlayer.h"
#include "Game/Core/ICharacter.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// A stand-in for a player character with its one button: while the button is held it drives
// forward along its heading, while it is up it turns on the spot. It answers the character
// queries the computer players make and counts the button's presses and releases; every other
// operation does nothing.
struct DemoMarker : VObject
{
    using Vector3 = QuorlEngine::Vector3;
    using AudioClip = QuorlEngine::AudioClip;

    Vector3 position;
    float heading;
    int32_t slot;
    bool driving;
    int32_t presses;
    int32_t releases;

    static DemoMarker* New(int32_t slot, Vector3 position, float heading);
    // One frame of the marker's motion.
    void Move(float seconds);

    bool IsKnockedOut() { return false; }
    bool IsPanelPageTwoOrFour() { return false; }
    Vector3 GetPosition() { return position; }
    void SetPosition(Vector3 p) { position = p; }
    Vector3 GetRotation() { return Vector3 {0.0f, heading, 0.0f}; }
    void SetRotation(Vector3 r) { heading = r.y; }
    void SetMarkerVisible(bool) {}
    int32_t GetHitLevel() { return 0; }
    int32_t GetStateIndex() { return 0; }
    void ChangeStateByIndex(int32_t) {}
    VObject* GetPanel() { return nullptr; }
    void SetAimTolerance(int32_t) {}
    void SetComputerTarget(int32_t) {}
    int32_t GetPlayerIndex() { return slot; }
    bool IsFinished() { return false; }
    void Spawn(float, float, float, float) {}
    void Despawn() {}
    void SetBrightness(float) {}
    void Reset() {}
    void SetPowered(bool, bool) {}
    void SetEnlarged(bool) {}
    bool IsPowered() { return false; }
    bool IsEnlarged() { return false; }
    void Stun(int32_t) {}
    void Freeze() {}
    void Unfreeze() {}
    void StartFlash(float) {}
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
    int32_t GetScore() { return 0; }
    void AddScore(int32_t) {}
    void SetScore(int32_t) {}
    int32_t GetSeatState() { return 0; }
    void SetSeatState(int32_t) {}
    bool IsSpawned() { return true; }
    void StopAnimation() {}

    // The button: the computer's press holds it (the marker drives), its release lets it up (the marker turns).
    void AutoPress();
    void AutoRelease();
    void Arm() {}
    void Disarm() {}
    void SwitchAutoPlayerOn() {}
    void SwitchAutoPlayerOff() {}
};

// A computer player drives a marker to a fixed point: the point is held by a second, standing
// marker in player slot 1, which holds the focus, so the computer chases it on the game clock the
// stage demo's stage advances. It logs each press and release of the button and the arrival.
struct ComputerPlayerDemo : QuorlEngine::MonoBehaviour
{
    DemoMarker* runner;
    DemoMarker* goal;
    Game::ComputerPlayer* computer;
    bool arrived;
    int32_t loggedPresses;
    int32_t loggedReleases;

    void Start();
    void Update();
    void LogButtonChanges();
};

// The marker alone, for programs that drive markers of their own (the computer players' benchmark).
void RegisterDemoMarker(const char* image);
void RegisterComputerPlayerDemo(const char* image);
}
