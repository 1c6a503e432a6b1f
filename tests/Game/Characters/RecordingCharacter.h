/*
 * Provides the test doubles and the journal they share: code under test calls a double through its
 * interfaces, the double appends a line, and the test then counts or compares lines. Setters only
 * record and leave the fields as they are, so a test that wants another answer from a query writes
 * the field itself. Queries record too, which means that the journal also holds reads and should
 * be searched for the exact call.
 */
#pragma once
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
// A declaration is enough, because the sound queries only hand out pointers and these are null.
struct AudioClip;
}

// A test player that answers both the character and the panel button interface and writes each
// call, with its arguments, to one journal; its queries answer the fields a test sets.
namespace charactertests
{
// The class registration and the test environment both use this name, so they refer to the same
// image.
constexpr const char* kTestImage = "CharacterTests.dll";

std::vector<std::string>& Calls();
inline void Record(const std::string& call) { Calls().push_back(call); }
// std::to_string writes six decimals, so {1, 2, 3} becomes "1.000000,2.000000,3.000000". Expected
// strings have to use that form, as CountOf compares whole entries.
inline std::string Args(QuorlEngine::Vector3 v) { return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z); }
// How often the journal holds the call since it was last cleared.
int CountOf(const std::string& call);

// The six fields are also declared by name in RegisterCharacterTestsImage, so a renamed or removed
// field has to be changed there as well.
struct RecordingCharacter : VObject
{
    using Vector3 = QuorlEngine::Vector3;
    using AudioClip = QuorlEngine::AudioClip;

    // What the queries answer; a test sets them to the situation it plays.
    Vector3 position = {1, 2, 3};
    Vector3 rotation = {4, 5, 6};
    int32_t stateIndex = 4;
    int32_t playerIndex = 2;
    int32_t score = 1500;
    bool spawned = true;

    // The answer is fixed, unlike those of the queries backed by a field.
    bool IsKnockedOut() { Record("IsKnockedOut"); return true; }
    bool IsPanelPageTwoOrFour() { Record("IsPanelPageTwoOrFour"); return true; }
    Vector3 GetPosition() { Record("GetPosition"); return position; }
    // The position field stays unchanged, so a later GetPosition still gives what the test set.
    void SetPosition(Vector3 p) { Record("SetPosition " + Args(p)); }
    Vector3 GetRotation() { Record("GetRotation"); return rotation; }
    void SetRotation(Vector3 r) { Record("SetRotation " + Args(r)); }
    // A bool is written as 1 or 0, so showing the marker gives "SetMarkerVisible 1".
    void SetMarkerVisible(bool visible) { Record("SetMarkerVisible " + std::to_string(visible)); }
    int32_t GetHitLevel() { Record("GetHitLevel"); return 3; }
    int32_t GetStateIndex() { Record("GetStateIndex"); return stateIndex; }
    void ChangeStateByIndex(int32_t index) { Record("ChangeStateByIndex " + std::to_string(index)); }
    // The double is its own panel, so calls made through the returned object land in the same
    // journal.
    VObject* GetPanel() { Record("GetPanel"); return this; }
    void SetAimTolerance(int32_t degrees) { Record("SetAimTolerance " + std::to_string(degrees)); }
    void SetComputerTarget(int32_t slot) { Record("SetComputerTarget " + std::to_string(slot)); }
    int32_t GetPlayerIndex() { Record("GetPlayerIndex"); return playerIndex; }
    bool IsFinished() { Record("IsFinished"); return true; }
    void Spawn(float x, float y, float z, float yaw) { Record("Spawn " + Args({x, y, z}) + "," + std::to_string(yaw)); }
    void Despawn() { Record("Despawn"); }
    void SetBrightness(float brightness) { Record("SetBrightness " + std::to_string(brightness)); }
    void Reset() { Record("Reset"); }
    void SetPowered(bool on, bool withVoice) { Record("SetPowered " + std::to_string(on) + "," + std::to_string(withVoice)); }
    void SetEnlarged(bool enlarged) { Record("SetEnlarged " + std::to_string(enlarged)); }
    bool IsPowered() { Record("IsPowered"); return true; }
    bool IsEnlarged() { Record("IsEnlarged"); return true; }
    void Stun(int32_t kind) { Record("Stun " + std::to_string(kind)); }
    void Freeze() { Record("Freeze"); }
    void Unfreeze() { Record("Unfreeze"); }
    void StartFlash(float target) { Record("StartFlash " + std::to_string(target)); }
    void PlayFocusedClip() { Record("PlayFocusedClip"); }
    void PlayUnfocusedClip(int32_t skip) { Record("PlayUnfocusedClip " + std::to_string(skip)); }
    void StartPulse() { Record("StartPulse"); }
    void StartFade() { Record("StartFade"); }
    void ApplyBodyTexture(bool own) { Record("ApplyBodyTexture " + std::to_string(own)); }
    void SelectSounds(bool first) { Record("SelectSounds " + std::to_string(first)); }
    AudioClip* GetSoundA() { Record("GetSoundA"); return nullptr; }
    AudioClip* GetSoundB() { Record("GetSoundB"); return nullptr; }
    AudioClip* GetSoundC() { Record("GetSoundC"); return nullptr; }
    AudioClip* GetVoiceSound() { Record("GetVoiceSound"); return nullptr; }
    AudioClip* GetSoundE() { Record("GetSoundE"); return nullptr; }
    int32_t GetScore() { Record("GetScore"); return score; }
    void AddScore(int32_t amount) { Record("AddScore " + std::to_string(amount)); }
    // The parameter hides the field of the same name: the argument is recorded and the field keeps
    // its value.
    void SetScore(int32_t score) { Record("SetScore " + std::to_string(score)); }
    int32_t GetSeatState() { Record("GetSeatState"); return 3; }
    void SetSeatState(int32_t state) { Record("SetSeatState " + std::to_string(state)); }
    // Tests clear this field to take a player out of the draw for a random target.
    bool IsSpawned() { Record("IsSpawned"); return spawned; }
    void StopAnimation() { Record("StopAnimation"); }

    // The scene counts this entry as a dash and AutoRelease as a turn, so changing either text
    // would break those counts.
    void AutoPress() { Record("AutoPress"); }
    void AutoRelease() { Record("AutoRelease"); }
    void Arm() { Record("Arm"); }
    void Disarm() { Record("Disarm"); }
    void SwitchAutoPlayerOn() { Record("SwitchAutoPlayerOn"); }
    void SwitchAutoPlayerOff() { Record("SwitchAutoPlayerOff"); }
};

// A bus listener that writes "Message <channel> <text>" for every message it is told of.
struct RecordingListener : VObject
{
    // Receives the index of the message in the dispatcher's array, so the message has to be read
    // during the call.
    void OnMessage(int32_t slot);
};

RecordingCharacter* NewRecordingCharacter();
// Also adds the new listener to the given channel, so it can record messages as soon as this
// returns.
RecordingListener* NewRecordingListener(int32_t channel);
void RegisterCharacterTestsImage();
}
