#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Characters/ICharacter.h"
#include "Game/Characters/IPanelButton.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "TestSupport/GameScriptWorld.h"

// A test player that answers both interfaces and writes each call, with its arguments, to a
// journal: the natural calls through the interfaces must reach the method of the same name.
namespace
{
using Game::ICharacter;
using Game::IPanelButton;
using QuorlEngine::AudioClip;
using QuorlEngine::Vector3;

constexpr const char* kTestImage = "CharacterTests.dll";

std::vector<std::string> s_Calls;

void Record(const std::string& call) { s_Calls.push_back(call); }

std::string Args(Vector3 v) { return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z); }

struct RecordingCharacter : VObject
{
    bool IsKnockedOut() { Record("IsKnockedOut"); return true; }
    bool IsPanelPageTwoOrFour() { Record("IsPanelPageTwoOrFour"); return true; }
    Vector3 GetPosition() { Record("GetPosition"); return {1, 2, 3}; }
    void SetPosition(Vector3 p) { Record("SetPosition " + Args(p)); }
    Vector3 GetRotation() { Record("GetRotation"); return {4, 5, 6}; }
    void SetRotation(Vector3 r) { Record("SetRotation " + Args(r)); }
    void SetMarkerVisible(bool visible) { Record("SetMarkerVisible " + std::to_string(visible)); }
    int32_t GetHitLevel() { Record("GetHitLevel"); return 3; }
    int32_t GetStateIndex() { Record("GetStateIndex"); return 4; }
    void ChangeStateByIndex(int32_t index) { Record("ChangeStateByIndex " + std::to_string(index)); }
    VObject* GetPanel() { Record("GetPanel"); return this; }
    void SetAimTolerance(int32_t degrees) { Record("SetAimTolerance " + std::to_string(degrees)); }
    void SetComputerTarget(int32_t slot) { Record("SetComputerTarget " + std::to_string(slot)); }
    int32_t GetPlayerIndex() { Record("GetPlayerIndex"); return 2; }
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
    int32_t GetScore() { Record("GetScore"); return 1500; }
    void AddScore(int32_t amount) { Record("AddScore " + std::to_string(amount)); }
    void SetScore(int32_t score) { Record("SetScore " + std::to_string(score)); }
    int32_t GetSeatState() { Record("GetSeatState"); return 3; }
    void SetSeatState(int32_t state) { Record("SetSeatState " + std::to_string(state)); }
    bool IsSpawned() { Record("IsSpawned"); return true; }
    void StopAnimation() { Record("StopAnimation"); }

    void AutoPress() { Record("AutoPress"); }
    void AutoRelease() { Record("AutoRelease"); }
    void Arm() { Record("Arm"); }
    void Disarm() { Record("Disarm"); }
    void SwitchAutoPlayerOn() { Record("SwitchAutoPlayerOn"); }
    void SwitchAutoPlayerOff() { Record("SwitchAutoPlayerOff"); }
};

void RegisterCharacterTestsImage()
{
    using R = RecordingCharacter;
    Vaxo::Class<R>(kTestImage, "", "RecordingCharacter")
        .Implements<ICharacter>()
        .Implements<IPanelButton>()
        .Method<&R::IsKnockedOut>("IsKnockedOut")
        .Method<&R::IsPanelPageTwoOrFour>("IsPanelPageTwoOrFour")
        .Method<&R::GetPosition>("GetPosition")
        .Method<&R::SetPosition>("SetPosition")
        .Method<&R::GetRotation>("GetRotation")
        .Method<&R::SetRotation>("SetRotation")
        .Method<&R::SetMarkerVisible>("SetMarkerVisible")
        .Method<&R::GetHitLevel>("GetHitLevel")
        .Method<&R::GetStateIndex>("GetStateIndex")
        .Method<&R::ChangeStateByIndex>("ChangeStateByIndex")
        .Method<&R::GetPanel>("GetPanel")
        .Method<&R::SetAimTolerance>("SetAimTolerance")
        .Method<&R::SetComputerTarget>("SetComputerTarget")
        .Method<&R::GetPlayerIndex>("GetPlayerIndex")
        .Method<&R::IsFinished>("IsFinished")
        .Method<&R::Spawn>("Spawn")
        .Method<&R::Despawn>("Despawn")
        .Method<&R::SetBrightness>("SetBrightness")
        .Method<&R::Reset>("Reset")
        .Method<&R::SetPowered>("SetPowered")
        .Method<&R::SetEnlarged>("SetEnlarged")
        .Method<&R::IsPowered>("IsPowered")
        .Method<&R::IsEnlarged>("IsEnlarged")
        .Method<&R::Stun>("Stun")
        .Method<&R::Freeze>("Freeze")
        .Method<&R::Unfreeze>("Unfreeze")
        .Method<&R::StartFlash>("StartFlash")
        .Method<&R::PlayFocusedClip>("PlayFocusedClip")
        .Method<&R::PlayUnfocusedClip>("PlayUnfocusedClip")
        .Method<&R::StartPulse>("StartPulse")
        .Method<&R::StartFade>("StartFade")
        .Method<&R::ApplyBodyTexture>("ApplyBodyTexture")
        .Method<&R::SelectSounds>("SelectSounds")
        .Method<&R::GetSoundA>("GetSoundA")
        .Method<&R::GetSoundB>("GetSoundB")
        .Method<&R::GetSoundC>("GetSoundC")
        .Method<&R::GetVoiceSound>("GetVoiceSound")
        .Method<&R::GetSoundE>("GetSoundE")
        .Method<&R::GetScore>("GetScore")
        .Method<&R::AddScore>("AddScore")
        .Method<&R::SetScore>("SetScore")
        .Method<&R::GetSeatState>("GetSeatState")
        .Method<&R::SetSeatState>("SetSeatState")
        .Method<&R::IsSpawned>("IsSpawned")
        .Method<&R::StopAnimation>("StopAnimation")
        .Method<&R::AutoPress>("AutoPress")
        .Method<&R::AutoRelease>("AutoRelease")
        .Method<&R::Arm>("Arm")
        .Method<&R::Disarm>("Disarm")
        .Method<&R::SwitchAutoPlayerOn>("SwitchAutoPlayerOn")
        .Method<&R::SwitchAutoPlayerOff>("SwitchAutoPlayerOff");
    Vaxo::FinishImage(kTestImage);
}

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new scriptworld::GameScriptWorldEnvironment("CharacterTests", "CharacterTests", kTestImage, &RegisterCharacterTestsImage));

RecordingCharacter* NewRecordingCharacter()
{
    auto* object = static_cast<RecordingCharacter*>(Vaxo::NewObject(VClassOf<RecordingCharacter>::Get()));
    Vaxo::RunDefaultConstructor(object);
    return object;
}

// The interface's operation names in slot order, as every caller numbers them.
const std::vector<std::string> kCharacterSlots = {
    "IsKnockedOut", "IsPanelPageTwoOrFour", "GetPosition", "SetPosition", "GetRotation", "SetRotation",
    "SetMarkerVisible", "GetHitLevel", "GetStateIndex", "ChangeStateByIndex", "GetPanel", "SetAimTolerance",
    "SetComputerTarget", "GetPlayerIndex", "IsFinished", "Spawn", "Despawn", "SetBrightness", "Reset",
    "SetPowered", "SetEnlarged", "IsPowered", "IsEnlarged", "Stun", "Freeze", "Unfreeze", "StartFlash",
    "PlayFocusedClip", "PlayUnfocusedClip", "StartPulse", "StartFade", "ApplyBodyTexture", "SelectSounds",
    "GetSoundA", "GetSoundB", "GetSoundC", "GetVoiceSound", "GetSoundE", "GetScore", "AddScore", "SetScore",
    "GetSeatState", "SetSeatState", "IsSpawned", "StopAnimation"};

const std::vector<std::string> kPanelButtonSlots = {"AutoPress", "AutoRelease", "Arm", "Disarm", "SwitchAutoPlayerOn", "SwitchAutoPlayerOff"};

std::vector<std::string> SlotNames(const VClass* interface)
{
    std::vector<std::string> names;
    for (const VMethod* method : interface->methods)
    {
        EXPECT_EQ(method->slot, static_cast<int32_t>(names.size())) << method->name;
        names.emplace_back(method->name);
    }
    return names;
}

TEST(GameCharacterInterface, SlotsFollowTheOperationOrder)
{
    EXPECT_EQ(SlotNames(VClassOf<ICharacter>::Get()), kCharacterSlots);
    EXPECT_EQ(SlotNames(VClassOf<IPanelButton>::Get()), kPanelButtonSlots);
}

struct NaturalCall
{
    std::function<std::string(ICharacter*)> call;   // what the call answered, as text
    std::string recorded;
};

std::string Text(bool value) { return value ? "true" : "false"; }

const std::vector<NaturalCall>& CharacterCalls()
{
    static const std::vector<NaturalCall> calls = {
        {[](ICharacter* c) { return Text(c->IsKnockedOut()); }, "IsKnockedOut"},
        {[](ICharacter* c) { return Text(c->IsPanelPageTwoOrFour()); }, "IsPanelPageTwoOrFour"},
        {[](ICharacter* c) { return Args(c->GetPosition()); }, "GetPosition"},
        {[](ICharacter* c) { c->SetPosition(Vector3 {7, 8, 9}); return std::string(); }, "SetPosition " + Args({7, 8, 9})},
        {[](ICharacter* c) { return Args(c->GetRotation()); }, "GetRotation"},
        {[](ICharacter* c) { c->SetRotation(Vector3 {0, 90, 0}); return std::string(); }, "SetRotation " + Args({0, 90, 0})},
        {[](ICharacter* c) { c->SetMarkerVisible(true); return std::string(); }, "SetMarkerVisible 1"},
        {[](ICharacter* c) { return std::to_string(c->GetHitLevel()); }, "GetHitLevel"},
        {[](ICharacter* c) { return std::to_string(c->GetStateIndex()); }, "GetStateIndex"},
        {[](ICharacter* c) { c->ChangeStateByIndex(2); return std::string(); }, "ChangeStateByIndex 2"},
        {[](ICharacter* c) { return Text(c->GetPanel() == reinterpret_cast<VObject*>(c)); }, "GetPanel"},
        {[](ICharacter* c) { c->SetAimTolerance(15); return std::string(); }, "SetAimTolerance 15"},
        {[](ICharacter* c) { c->SetComputerTarget(-1); return std::string(); }, "SetComputerTarget -1"},
        {[](ICharacter* c) { return std::to_string(c->GetPlayerIndex()); }, "GetPlayerIndex"},
        {[](ICharacter* c) { return Text(c->IsFinished()); }, "IsFinished"},
        {[](ICharacter* c) { c->Spawn(1.0f, 0.5f, -2.0f, 45.0f); return std::string(); }, "Spawn " + Args({1.0f, 0.5f, -2.0f}) + "," + std::to_string(45.0f)},
        {[](ICharacter* c) { c->Despawn(); return std::string(); }, "Despawn"},
        {[](ICharacter* c) { c->SetBrightness(0.25f); return std::string(); }, "SetBrightness " + std::to_string(0.25f)},
        {[](ICharacter* c) { c->Reset(); return std::string(); }, "Reset"},
        {[](ICharacter* c) { c->SetPowered(true, false); return std::string(); }, "SetPowered 1,0"},
        {[](ICharacter* c) { c->SetEnlarged(false); return std::string(); }, "SetEnlarged 0"},
        {[](ICharacter* c) { return Text(c->IsPowered()); }, "IsPowered"},
        {[](ICharacter* c) { return Text(c->IsEnlarged()); }, "IsEnlarged"},
        {[](ICharacter* c) { c->Stun(0); return std::string(); }, "Stun 0"},
        {[](ICharacter* c) { c->Freeze(); return std::string(); }, "Freeze"},
        {[](ICharacter* c) { c->Unfreeze(); return std::string(); }, "Unfreeze"},
        {[](ICharacter* c) { c->StartFlash(1.0f); return std::string(); }, "StartFlash " + std::to_string(1.0f)},
        {[](ICharacter* c) { c->PlayFocusedClip(); return std::string(); }, "PlayFocusedClip"},
        {[](ICharacter* c) { c->PlayUnfocusedClip(1); return std::string(); }, "PlayUnfocusedClip 1"},
        {[](ICharacter* c) { c->StartPulse(); return std::string(); }, "StartPulse"},
        {[](ICharacter* c) { c->StartFade(); return std::string(); }, "StartFade"},
        {[](ICharacter* c) { c->ApplyBodyTexture(false); return std::string(); }, "ApplyBodyTexture 0"},
        {[](ICharacter* c) { c->SelectSounds(true); return std::string(); }, "SelectSounds 1"},
        {[](ICharacter* c) { return Text(c->GetSoundA() == nullptr); }, "GetSoundA"},
        {[](ICharacter* c) { return Text(c->GetSoundB() == nullptr); }, "GetSoundB"},
        {[](ICharacter* c) { return Text(c->GetSoundC() == nullptr); }, "GetSoundC"},
        {[](ICharacter* c) { return Text(c->GetVoiceSound() == nullptr); }, "GetVoiceSound"},
        {[](ICharacter* c) { return Text(c->GetSoundE() == nullptr); }, "GetSoundE"},
        {[](ICharacter* c) { return std::to_string(c->GetScore()); }, "GetScore"},
        {[](ICharacter* c) { c->AddScore(250); return std::string(); }, "AddScore 250"},
        {[](ICharacter* c) { c->SetScore(0); return std::string(); }, "SetScore 0"},
        {[](ICharacter* c) { return std::to_string(c->GetSeatState()); }, "GetSeatState"},
        {[](ICharacter* c) { c->SetSeatState(2); return std::string(); }, "SetSeatState 2"},
        {[](ICharacter* c) { return Text(c->IsSpawned()); }, "IsSpawned"},
        {[](ICharacter* c) { c->StopAnimation(); return std::string(); }, "StopAnimation"},
    };
    return calls;
}

// What each call answers: the recording player's fixed values, passed back through the slot.
const std::vector<std::string> kAnswers = {
    "true", "true", Args({1, 2, 3}), "", Args({4, 5, 6}), "", "", "3", "4", "", "true", "", "", "2", "true",
    "", "", "", "", "", "", "true", "true", "", "", "", "", "", "", "", "", "", "", "true", "true", "true", "true", "true",
    "1500", "", "", "3", "", "true", ""};

TEST(GameCharacterInterface, EveryNaturalCallReachesTheImplementationOfItsSlot)
{
    ICharacter* character = Vaxo::AsInterface<ICharacter>(NewRecordingCharacter());
    ASSERT_NE(character, nullptr);
    const std::vector<NaturalCall>& calls = CharacterCalls();
    ASSERT_EQ(calls.size(), kCharacterSlots.size());
    for (size_t slot = 0; slot < calls.size(); ++slot)
    {
        s_Calls.clear();
        const std::string answer = calls[slot].call(character);
        EXPECT_EQ(s_Calls, std::vector<std::string> {calls[slot].recorded}) << "slot " << slot;
        EXPECT_EQ(answer, kAnswers[slot]) << "slot " << slot;
    }
}

TEST(GameCharacterInterface, PanelButtonCallsReachTheirOperations)
{
    IPanelButton* button = Vaxo::AsInterface<IPanelButton>(NewRecordingCharacter());
    ASSERT_NE(button, nullptr);
    s_Calls.clear();
    button->AutoPress();
    button->AutoRelease();
    button->Arm();
    button->Disarm();
    button->SwitchAutoPlayerOn();
    button->SwitchAutoPlayerOff();
    EXPECT_EQ(s_Calls, kPanelButtonSlots);
}

TEST(GameCharacterInterface, AnObjectOfAnotherClassIsNoCharacter)
{
    EXPECT_EQ(Vaxo::AsInterface<ICharacter>(nullptr), nullptr);
    VObject* screenSwitcher = Vaxo::NewObject(Vaxo::FindClass(VClassOf<ICharacter>::Get()->image, "Game", "ScreenSwitcher"));
    EXPECT_EQ(Vaxo::AsInterface<ICharacter>(screenSwitcher), nullptr);
}
}
