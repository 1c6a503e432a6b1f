/*
 * Each operation of the two interfaces is called on a recording character, which logs the call's
 * name and arguments in a shared list and returns fixed answers. For ICharacter, the slot names,
 * the calls and the answers are parallel lists: entry n of each belongs to slot n of the class. An
 * operation that is added or moved must therefore change in all of them. The log is shared, so it
 * is cleared before each check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Core/ICharacter.h"
#include "Game/Core/IPanelButton.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "RecordingCharacter.h"

// The natural calls through the two interfaces must reach the recording player's method of the
// same name.
namespace
{
using Game::ICharacter;
using Game::IPanelButton;
using QuorlEngine::AudioClip;
using QuorlEngine::Vector3;

using charactertests::Args;
using charactertests::NewRecordingCharacter;

// The interface's operation names in slot order, as every caller numbers them.
const std::vector<std::string> kCharacterSlots = {
    "IsKnockedOut", "IsPanelPageTwoOrFour", "GetPosition", "SetPosition", "GetRotation", "SetRotation",
    "SetMarkerVisible", "GetHitLevel", "GetStateIndex", "ChangeStateByIndex", "GetPanel", "SetAimTolerance",
    "SetComputerTarget", "GetPlayerIndex", "IsFinished", "Spawn", "Despawn", "SetBrightness", "Reset",
    "SetPowered", "SetEnlarged", "IsPowered", "IsEnlarged", "Stun", "Freeze", "Unfreeze", "StartFlash",
    "PlayFocusedClip", "PlayUnfocusedClip", "StartPulse", "StartFade", "ApplyBodyTexture", "SelectSounds",
    "GetSoundA", "GetSoundB", "GetSoundC", "GetVoiceSound", "GetSoundE", "GetScore", "AddScore", "SetScore",
    "GetSeatState", "SetSeatState", "IsSpawned", "StopAnimation"};

// These operations take no arguments, so their log entries are the bare names and the list also
// serves as the expected log of the button test.
const std::vector<std::string> kPanelButtonSlots = {"AutoPress", "AutoRelease", "Arm", "Disarm", "SwitchAutoPlayerOn", "SwitchAutoPlayerOff"};

// Reads the method names from the interface's class data. Before a name is appended, the size of
// the list is the position it will get, so the third method must carry slot 2; a gap or a swap
// fails with the method's name.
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
    // Whole lists are compared, so a missing, extra or misplaced operation fails, not just a
    // renamed one.
    EXPECT_EQ(SlotNames(VClassOf<ICharacter>::Get()), kCharacterSlots);
    EXPECT_EQ(SlotNames(VClassOf<IPanelButton>::Get()), kPanelButtonSlots);
}

// One call paired with the log entry it must leave. The call is an ordinary C++ call on the
// interface, so the slot it goes through is exactly what is tested.
struct NaturalCall
{
    std::function<std::string(ICharacter*)> call;   // what the call answered, as text
    // The method's name, then a space and the arguments if there are any. Bools appear as 1 or 0
    // and floats in the form of std::to_string, so StartFlash(1.0f) is expected as "StartFlash
    // 1.000000".
    std::string recorded;
};

// Answers spell bools out, unlike the 1 and 0 of logged arguments.
std::string Text(bool value) { return value ? "true" : "false"; }

// The entries must stand in slot order, because the test pairs them with the answers by index.
// Calls without a result return an empty text. Pointer results are turned into a comparison:
// GetPanel must return the recording character itself and the sound getters null, both shown as
// "true". Arguments are chosen to tell mistakes apart: SetPowered(true, false) would log "0,1" if
// the two were swapped.
const std::vector<NaturalCall>& CharacterCalls()
{
    // Built once on the first call and kept, so the returned reference stays valid.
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
    // Stops the test here, since the calls below would go through a null pointer.
    ASSERT_NE(character, nullptr);
    const std::vector<NaturalCall>& calls = CharacterCalls();
    // Also has to stop the test: a differing count would mean the calls no longer line up with the
    // slots.
    ASSERT_EQ(calls.size(), kCharacterSlots.size());
    for (size_t slot = 0; slot < calls.size(); ++slot)
    {
        // With an empty log, exactly one entry may follow, so a call that lands on a wrong method
        // or on two methods fails.
        charactertests::Calls().clear();
        const std::string answer = calls[slot].call(character);
        EXPECT_EQ(charactertests::Calls(), std::vector<std::string> {calls[slot].recorded}) << "slot " << slot;
        // The log shows that the right method ran, the answer that its result came back intact:
        // slot 7, GetHitLevel, must give "3" and slot 8, GetStateIndex, "4".
        EXPECT_EQ(answer, kAnswers[slot]) << "slot " << slot;
    }
}

TEST(GameCharacterInterface, PanelButtonCallsReachTheirOperations)
{
    // The recording character implements both interfaces, so the same kind of object can be asked
    // for this one.
    IPanelButton* button = Vaxo::AsInterface<IPanelButton>(NewRecordingCharacter());
    ASSERT_NE(button, nullptr);
    charactertests::Calls().clear();
    // The six calls must keep the order of kPanelButtonSlots, because the log is compared as a
    // whole and cleared only once.
    button->AutoPress();
    button->AutoRelease();
    button->Arm();
    button->Disarm();
    button->SwitchAutoPlayerOn();
    button->SwitchAutoPlayerOff();
    EXPECT_EQ(charactertests::Calls(), kPanelButtonSlots);
}

TEST(GameCharacterInterface, AnObjectOfAnotherClassIsNoCharacter)
{
    // Null goes in and null comes out, without an exception.
    EXPECT_EQ(Vaxo::AsInterface<ICharacter>(nullptr), nullptr);
    // The class is looked up by name in the image that holds ICharacter. Its object is real but
    // does not implement the interface, so the conversion answers null instead of raising, and
    // callers can use it as a type test.
    VObject* screenSwitcher = Vaxo::NewObject(Vaxo::FindClass(VClassOf<ICharacter>::Get()->image, "Game", "ScreenSwitcher"));
    EXPECT_EQ(Vaxo::AsInterface<ICharacter>(screenSwitcher), nullptr);
}
}
