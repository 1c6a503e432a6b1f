/*
 * Compares the field metadata registered for GameState with the stored list, then checks the
 * values that StaticInit and the initialisers give. The metadata tests walk the class's field
 * list; the value tests find a number by name and go through its static address, so they work on
 * live fields shared by the whole test process. One test fills some of them with a marker and
 * calls StaticInit again. The last one writes nothing and reads what the process holds, so it
 * needs its fields still unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Game/Core/GameState.h"
#include "Game/Core/GameStateFields.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "TestSupport/StoredFormat.h"

namespace
{
using Game::GameState;

// Gives the member's quoted name and a trailing comma. The comma matters: two string literals side
// by side join into one, which would silently merge two names.
#define GAME_STATE_FIELD_NAME(T, member) #member,
#define GAME_STATE_RUN_NAMES(...) VAXO_FOR_EACH_MEMBER(GAME_STATE_FIELD_NAME, GameState, __VA_ARGS__)

// The class-wide fields the stored list declares, then the private command table declared after it.
const std::vector<std::string> kStoredStatics = {GAME_STATE_STORED_STATICS(GAME_STATE_RUN_NAMES) "commandCases"};

// The stored format as it stands: the fingerprint of the instance fields, then of the class-wide
// fields, in their registered order. A change that is meant changes the stored format and this
// value with it.
constexpr uint64_t kStoredFormatFingerprint = 0xc04c8b5b69985b99ull;
// Counts both groups together: the one instance field, name, and 189 class-wide ones.
constexpr size_t kStoredFieldCount = 190;

// Gives null for an unknown name and for an instance field, which has no address without an
// object. ReadNumber and WriteNumber use the result directly, so the name they get has to be that
// of a registered class-wide field.
VField* StaticFieldNamed(const char* name)
{
    VField* field = Vaxo::FindField(VClassOf<GameState>::Get(), name);
    return field != nullptr && field->IsStatic() ? field : nullptr;
}

// A number-valued class-wide field as a double, read through its declared address.
double ReadNumber(const char* name)
{
    const VField* field = StaticFieldNamed(name);
    switch (field->GetType()->kind)
    {
        case kVTypeBoolean: return *static_cast<bool*>(field->staticAddress) ? 1 : 0;
        case kVTypeI4: return *static_cast<int32_t*>(field->staticAddress);
        case kVTypeR4: return *static_cast<float*>(field->staticAddress);
        // ADD_FAILURE records the failure but does not leave the function, so a value must still
        // be returned.
        default: ADD_FAILURE() << name << " is not a number"; return 0;
    }
}

// The value is narrowed to the field's kind: 7 becomes true, 7 or 7.0f, and the bool then reads
// back as 1.
void WriteNumber(const char* name, double value)
{
    const VField* field = StaticFieldNamed(name);
    switch (field->GetType()->kind)
    {
        case kVTypeBoolean: *static_cast<bool*>(field->staticAddress) = value != 0; break;
        case kVTypeI4: *static_cast<int32_t*>(field->staticAddress) = static_cast<int32_t>(value); break;
        case kVTypeR4: *static_cast<float*>(field->staticAddress) = static_cast<float>(value); break;
        default: ADD_FAILURE() << name << " is not a number";
    }
}

struct InitialValue
{
    const char* name;
    // Fractions need the f suffix: 0.8f widens to about 0.80000001, exactly what ReadNumber
    // returns for the float, while a plain 0.8 would fail the equality check.
    double value;
};

// The values the class constructor gives (the rest of the numbers start at 0 or false).
const InitialValue kStaticInitValues[] = {
    {"elapsedTime", 0},    {"musicSuppressed", 0},  {"paused", 1},         {"skinSet", 1},      {"periodicInterval", 0.8f},
    {"nextPeriodicTime", 0}, {"stepHold", 0},       {"bubbleLevel", 0},    {"layerFadeState", 0}, {"layerFadeStep", 1},
};

TEST(GameCoreStateDeclarationTest, TheRegisteredFieldsAreTheInstanceNameThenTheStoredListInOrder)
{
    VClass* klass = VClassOf<GameState>::Get();
    ASSERT_NE(klass, nullptr);
    std::vector<std::string> statics;
    std::vector<std::string> instanceFields;
    // Both lists keep the registered order, so a field that moved within its group fails the
    // comparison just as a missing one does.
    for (const VField* field : klass->fields)
        (field->IsStatic() ? statics : instanceFields).push_back(field->name);
    EXPECT_EQ(instanceFields, std::vector<std::string> {"name"});
    EXPECT_EQ(statics, kStoredStatics);
}

TEST(GameCoreStateDeclarationTest, TheStoredFieldsKeepTheirNamesTypesAndOrder)
{
    VClass* klass = VClassOf<GameState>::Get();
    ASSERT_NE(klass, nullptr);
    std::vector<const VField*> ordered;
    // Two passes over the same list put the instance fields first, the order in which the
    // fingerprint is taken.
    for (bool statics : {false, true})
        for (const VField* field : klass->fields)
            if (field->IsStatic() == statics)
                ordered.push_back(field);
    EXPECT_EQ(ordered.size(), kStoredFieldCount);
    EXPECT_EQ(storedformat::Fingerprint(ordered), kStoredFormatFingerprint);
}

TEST(GameCoreStateDeclarationTest, TheClassConstructorIsStaticInitAndReachedThroughTheInstanceAccessors)
{
    VClass* klass = VClassOf<GameState>::Get();
    EXPECT_EQ(klass->classConstructor, &GameState::StaticInit);
    Vaxo::EnsureClassConstructed(klass);
    for (const char* accessor : {"get_Instance", "set_Instance", "get_Name", "set_Name"})
        EXPECT_NE(Vaxo::FindMethod(klass, accessor, -1), nullptr) << accessor;
}

TEST(GameCoreStateDeclarationTest, StaticInitWritesItsValuesAndMakesEmptyListsAndFourSlotArrays)
{
    Vaxo::EnsureClassConstructed(VClassOf<GameState>::Get());
    // 7 is none of the expected numbers, so an int or float field that StaticInit left alone would
    // show.
    for (const InitialValue& initial : kStaticInitValues)
        WriteNumber(initial.name, 7);
    GameState::nextPeriodicTime = 3.0f;
    GameState::elapsedTime = 5.0f;
    // Called directly, so that it runs after the markers are written whatever ran before.
    GameState::StaticInit();
    for (const InitialValue& initial : kStaticInitValues)
    {
        SCOPED_TRACE(initial.name);
        EXPECT_EQ(ReadNumber(initial.name), initial.value);
    }

    ASSERT_NE(GameState::characterRandomClips, nullptr);
    EXPECT_EQ(GameState::characterRandomClips->_size, 0);
    for (auto* list : {GameState::themeSoundsDefault, GameState::themeSounds1, GameState::themeSounds2, GameState::themeSounds3, GameState::themeSounds4})
    {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->_size, 0);
    }
    // Six lists, each its own.
    EXPECT_NE(GameState::themeSounds1, GameState::themeSounds2);
    for (auto* list : {GameState::joinedPlayers, GameState::confirmedPlayers})
    {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->_size, 0);
    }
    ASSERT_NE(GameState::modifierEnabled, nullptr);
    // Asserted before the loop, which then reads only slots that exist.
    ASSERT_EQ(GameState::modifierEnabled->length, 4);
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(Vaxo::ArrayAt<bool>(GameState::modifierEnabled, slot));
    ASSERT_NE(GameState::modifiers, nullptr);
    ASSERT_EQ(GameState::modifiers->length, 4);
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Vaxo::ArrayAt<Game::IGameModifier*>(GameState::modifiers, slot), nullptr);
    EXPECT_NE(GameState::modeSetup, nullptr);
    ASSERT_NE(GameState::tweenPools, nullptr);
    ASSERT_EQ(GameState::tweenPools->length, 4);
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Vaxo::ArrayAt<Game::Vector3TweenPool*>(GameState::tweenPools, slot), nullptr);
}

// The match bookkeeping that the class constructor does not write starts from the initialisers.
TEST(GameCoreStateDeclarationTest, TheBookkeepingOfAFreshLaunchStartsAtItsInitialValues)
{
    // None of these names is in kStaticInitValues, so the markers written by the StaticInit test
    // do not touch them.
    const InitialValue fresh[] = {
        {"mode", 0},         {"roundSeconds", 0}, {"secondsElapsed", 0}, {"round", 0},      {"focusPlayer", 0},
        {"focusTime", 0},    {"leader", 0},       {"themedSoundIndex", 0}, {"awardTime", 0}, {"lastPlayer", 0},
        {"menuOpen", 0},     {"savedMusicTime", 0}, {"musicTime", 0},    {"bubbleScale", 0}, {"bubbleAlpha", 0},
        {"layerVolume", 0},  {"layerFadeEnd", 0},
    };
    for (const InitialValue& initial : fresh)
    {
        SCOPED_TRACE(initial.name);
        EXPECT_EQ(ReadNumber(initial.name), initial.value);
    }
    EXPECT_EQ(GameState::layerChannelName, nullptr);
    EXPECT_EQ(GameState::focused, nullptr);
    EXPECT_EQ(GameState::players, nullptr);
    EXPECT_EQ(GameState::menuScreen, nullptr);
}
}
