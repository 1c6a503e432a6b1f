#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace
{
using Game::GameState;

// A run of consecutive class-wide fields of one managed type, in declaration order.
struct FieldRun
{
    const char* typeName;
    std::vector<const char*> names;
};

const std::vector<FieldRun>& DeclaredRuns()
{
    static const std::vector<FieldRun> runs = {
        {"System.Single", {"elapsedTime"}},
        {"Game.QuadBatch", {"screenBatch", "overlayBatch", "backdropBatch", "worldBatch"}},
        {"Game.SpriteLayer", {"worldSprites", "screenSprites"}},
        {"Game.ActorStateMachine", {"flowMachine"}},
        {"Game.BitmapFont", {"panelFont", "modeFont", "uiFont"}},
        {"Game.ResourceRegistry", {"flowStateA"}},
        {"Game.IntroState", {"flowStateB"}},
        {"Game.LobbyState", {"lobbyState"}},
        {"System.Object", {"defaultModeScene", "modeScene11", "modeScene12", "modeScene13", "modeScene14", "modeScene15"}},
        {"QuorlEngine.GameObject",
         {"propPrefab", "flowEffectPrefab", "characterModelPrefab", "attachmentPrefab", "spawnPrefab", "worldObjectModelPrefab",
          "worldObjectExtraPrefab", "arenaPropPrefab", "centrePiecePrefab", "extraPropPrefab", "scenePropPrefab", "flowObjectPrefab",
          "effectPrefab", "characterExtraPrefab", "characterEffectPrefab", "characterEffectPrefabB", "characterEffectPrefabC",
          "propModelPrefab"}},
        {"QuorlEngine.Texture2D",
         {"themeTextureA", "themeTextureB", "themeTextureC", "themeTextureD", "plainTextureA", "plainTextureB", "plainTextureC",
          "plainTextureD", "themeTextureE", "themeTextureF", "themeTextureG", "themeTextureH", "modeTextureA0", "modeTextureB0",
          "modeTextureA1", "modeTextureB1", "modeTextureA2", "modeTextureB2", "modeTextureA3", "modeTextureB3", "modeTextureA4",
          "modeTextureB4", "modeTextureA5", "modeTextureB5", "modeTextureA6", "modeTextureB6", "extraTextureA", "extraTextureB",
          "extraTextureC", "extraTextureD"}},
        {"QuorlEngine.AudioClip",
         {"lobbyLayerClip", "matchMusic", "musicExtra", "musicDefault", "stingerA", "stingerB", "musicMode11", "stingerA2", "stingerB2",
          "musicMode5", "stingerA3", "stingerB3", "musicMode12", "musicMode13", "modeClipA", "modeClipB", "modeClipC", "flipClipA",
          "flipClipB", "leaveClip", "characterClip"}},
        {"System.Collections.Generic.List`1<QuorlEngine.AudioClip>", {"characterRandomClips"}},
        {"System.Collections.Generic.List`1<System.Collections.Generic.List`1<QuorlEngine.AudioClip>>",
         {"themeSoundsDefault", "themeSounds1", "themeSounds2", "themeSounds3", "themeSounds4"}},
        {"QuorlEngine.AudioClip",
         {"modeClipD", "modeClipE", "modeClipF", "joinClip", "modeClipG", "modeClipH", "modeClipI", "themeClip", "themeClipDefault",
          "themeClipAlt1", "themeClipAlt2", "modeClipJ", "modeClipK", "startClip", "playerClip"}},
        {"QuorlEngine.AudioClip[]", {"playerClipsX2", "playerClipsY2", "playerClipsX4", "playerClipsY4"}},
        {"QuorlEngine.AudioClip", {"modeClipL", "modeClipM"}},
        {"QuorlEngine.AudioClip[]",
         {"playerClipsX1", "playerClipsX5", "playerClipsX6", "playerClipsY1", "playerClipsY5", "playerClipsY6", "playerClipsX1Alt",
          "playerClipsY1Alt"}},
        {"QuorlEngine.AudioClip", {"menuMusic", "cueTrioA", "cueTrioB", "cueTrioC", "voiceClip0", "voiceClip1", "voiceClip2", "voiceClip3"}},
        {"QuorlEngine.AudioClip[]", {"cheerClips", "playerClipsX3", "playerClipsY3"}},
        {"QuorlEngine.AudioClip", {"propClipA", "propClipB", "layerCommonClip", "modeTweenClip", "propClipC", "propClipD"}},
        {"Game.ICharacter[]", {"players"}},
        {"Game.WorldObject", {"worldObject"}},
        {"Game.PlainSpriteObject", {"sceneHelper"}},
        {"Game.TweenedFloat", {"arenaProp", "extraProp"}},
        {"Game.PrefabSpawner", {"spawner"}},
        {"Game.TweenedFloat", {"centrePiece"}},
        {"Game.TweenedFloat[]", {"props"}},
        {"Game.CameraRig", {"cameraRig"}},
        {"System.Collections.Generic.List`1<System.Int32>", {"joinedPlayers", "confirmedPlayers"}},
        {"Game.IGameModifier[]", {"modifiers"}},
        {"System.Boolean[]", {"modifierEnabled"}},
        {"System.Int32", {"mode"}},
        {"Game.ModeSetup", {"modeSetup"}},
        {"System.Boolean", {"musicSuppressed"}},
        {"System.Int32", {"roundSeconds", "secondsElapsed", "round"}},
        {"System.Boolean", {"paused"}},
        {"System.Int32", {"focusPlayer"}},
        {"System.Boolean[]", {"focused"}},
        {"System.Single", {"focusTime"}},
        {"System.Int32", {"leader", "skinSet", "themedSoundIndex"}},
        {"System.Single", {"awardTime"}},
        {"System.Int32", {"lastPlayer"}},
        {"Game.SceneRoot", {"menuScreen"}},
        {"System.Boolean", {"menuOpen"}},
        {"Game.Vector3TweenPool[]", {"tweenPools"}},
        {"System.Single", {"savedSpeedFactor", "savedMusicTime", "musicTime", "periodicInterval", "nextPeriodicTime"}},
        {"System.Boolean", {"stepHold"}},
        {"System.Single", {"bubbleScale", "bubbleAlpha"}},
        {"System.Int32", {"bubbleLevel"}},
        {"Game.CommandEventRelay", {"messageRelay"}},
        {"System.Single", {"layerVolume"}},
        {"System.Int32", {"layerFadeState"}},
        {"System.Single", {"layerFadeStep", "layerFadeEnd"}},
        {"System.String", {"layerChannelName"}},
        {"Game.GameState", {"instance"}},
        // The game-state commands' table, built on the first command.
        {"System.Collections.Generic.Dictionary`2<System.String,System.Int32>", {"commandCases"}},
    };
    return runs;
}

std::string TypeNameOf(const VField* field)
{
    char* name = Vaxo::GetTypeName(field->GetType());
    std::string text = name;
    Vaxo::FreeMemoryBlock(name);
    return text;
}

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
        default: ADD_FAILURE() << name << " is not a number"; return 0;
    }
}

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
    double value;
};

// The values the class constructor gives (the rest of the numbers start at 0 or false).
const InitialValue kStaticInitValues[] = {
    {"elapsedTime", 0},    {"musicSuppressed", 0},  {"paused", 1},         {"skinSet", 1},      {"periodicInterval", 0.8f},
    {"nextPeriodicTime", 0}, {"stepHold", 0},       {"bubbleLevel", 0},    {"layerFadeState", 0}, {"layerFadeStep", 1},
};

TEST(GameCoreStateDeclarationTest, TheInstanceNameAndEveryClassWideFieldAreDeclaredInOrderWithTheirTypes)
{
    VClass* klass = VClassOf<GameState>::Get();
    ASSERT_NE(klass, nullptr);
    std::vector<const VField*> statics;
    std::vector<const VField*> instanceFields;
    for (const VField* field : klass->fields)
        (field->IsStatic() ? statics : instanceFields).push_back(field);
    ASSERT_EQ(instanceFields.size(), 1u);
    EXPECT_STREQ(instanceFields[0]->name, "name");
    EXPECT_EQ(TypeNameOf(instanceFields[0]), "System.String");

    size_t index = 0;
    for (const FieldRun& run : DeclaredRuns())
        for (const char* name : run.names)
        {
            SCOPED_TRACE(name);
            ASSERT_LT(index, statics.size());
            EXPECT_STREQ(statics[index]->name, name);
            EXPECT_EQ(TypeNameOf(statics[index]), run.typeName);
            ++index;
        }
    EXPECT_EQ(index, statics.size());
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
    for (const InitialValue& initial : kStaticInitValues)
        WriteNumber(initial.name, 7);
    GameState::nextPeriodicTime = 3.0f;
    GameState::elapsedTime = 5.0f;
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
