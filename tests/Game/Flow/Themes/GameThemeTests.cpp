/*
 * Checks what a theme switch loads, shows, sets and clears. SetTheme and Next make real switches,
 * while set_Current changes the number alone; the tests tell them apart by load counts, the effect
 * under the main camera, the menu screen and the static fields of GameState and Character. That
 * state is shared, so a test first sets the theme it starts from, then resets the load count or
 * starts the log capture just before the step it measures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/ThemeProps.h"
#include "Game/Core/GameTheme.h"
#include "Game/Screens/MenuScreen5.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/ParticleSystem.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Transform.h"
#include "ThemesWorld.h"

namespace
{
using Game::GameState;
using Game::GameTheme;
using themetests::Menu;
using themetests::StepFrames;

// The theme effects under the main camera; a removed one has left it at once.
int EffectCount()
{
    // Counts direct children by name. Themes 1 and 2 give their effects the same name, so the
    // count cannot tell whose effect it is; the particle settings can.
    QuorlEngine::Transform* camera = QuorlEngine::Camera::get_main()->get_transform();
    const std::string name = Game::ThemeEffectNameText;
    int count = 0;
    for (int32_t i = 0; i < camera->get_childCount(); ++i)
        count += Vaxo::StringToUtf8(camera->GetChild(i)->get_gameObject()->get_name()) == name ? 1 : 0;
    return count;
}

::ParticleSystem& NativeSystem(QuorlEngine::GameObject* object)
{
    // The object must carry a ParticleSystem component. This works on a prefab as well as on an
    // object in the scene.
    return *static_cast<::ParticleSystem*>(object->GetComponent<QuorlEngine::ParticleSystem>()->GetNativePointer());
}

::ParticleSystem& EffectSystem()
{
    // Looked up afresh on each call, because a switch replaces the effect; a reference kept from
    // before a switch may name the old one.
    QuorlEngine::Transform* effect = QuorlEngine::Camera::get_main()->get_transform()->Find(Game::GameText<Game::ThemeEffectNameText>());
    EXPECT_NE(effect, nullptr);
    return NativeSystem(effect->get_gameObject());
}


TEST(GameThemes, SwitchingToTheCurrentThemeLeavesNothingLoadsNothingAndShowsNothing)
{
    GameTheme::SetTheme(2);
    // The main menu is entered after the first switch, so that a theme screen shown by the second
    // would be noticed.
    Menu()->EnterMainMenu();
    // Reset after the set-up, so only the loads of the repeated switch count.
    themetests::ResetLoadCount();
    GameTheme::SetTheme(2);
    StepFrames(1);
    EXPECT_EQ(themetests::LoadsCounted(), 0);
    EXPECT_EQ(EffectCount(), 1) << "theme 2's effect stays";
    EXPECT_EQ(themetests::CurrentMenuScreen(), Menu()->mainMenuScreen) << "no theme screen";
}

TEST(GameThemes, AThemeOutsideTheOrderLeavesTheOldOneAndLoadsThemeZeroAtTheStart)
{
    GameTheme::SetTheme(2);
    Menu()->EnterMainMenu();
    themetests::ResetLoadCount();
    // Theme 7 is not in the order, so the switch falls back to index 0, which holds theme 0.
    GameTheme::SetTheme(7);
    StepFrames(1);
    EXPECT_EQ(GameTheme::get_Current(), 0);
    EXPECT_EQ(GameTheme::index, 0);
    EXPECT_EQ(EffectCount(), 0) << "theme 2 was left";
    // Theme 2 turns this switch on, so finding it off shows that theme 2's leaving step ran.
    EXPECT_FALSE(Game::Character::togglePartC);
    // One load for each of the eight slots, A to H; set one starts at 0_0 and set two at 0_4.
    EXPECT_EQ(themetests::LoadsOfPrefix(std::string(Content::Flow::kThemeTexturePrefix) + "0_"), 8) << "theme 0's textures";
    EXPECT_EQ(GameState::themeClip, GameState::themeClipDefault);
    EXPECT_EQ(themetests::CurrentMenuScreen(), Menu()->screen5) << "the theme is shown";
    EXPECT_EQ(Vaxo::StringToUtf8(static_cast<Game::MenuScreen5*>(Menu()->screen5)->text), std::string(Game::ThemeScreenText) + "0");
}

TEST(GameThemes, NextCyclesThroughTheOrderAndTheEffectStandsOnlyInThemesOneAndTwo)
{
    // The row counts on theme 0 being current at the start. The fifth step wraps from 4 to 0 and
    // the sixth shows the cycle starting again.
    const int32_t expectedThemes[] = {1, 2, 3, 4, 0, 1};
    const int expectedEffects[] = {1, 1, 0, 0, 0, 1};
    for (int step = 0; step < 6; ++step)
    {
        GameTheme::Next();
        EXPECT_EQ(GameTheme::get_Current(), expectedThemes[step]) << "step " << step;
        // Counted both before and after a frame: from theme 1 to 2 the old effect must be gone
        // within the call itself, and a frame later nothing may be left over or added.
        EXPECT_EQ(EffectCount(), expectedEffects[step]) << "step " << step;
        StepFrames(1);
        EXPECT_EQ(EffectCount(), expectedEffects[step]) << "a frame after step " << step;
    }
}

TEST(GameThemes, ThemeTwoTunesItsEffectAndThemeOneKeepsThePrefabsOwnSettings)
{
    auto* prefab = QuorlEngine::Resources::Load<QuorlEngine::GameObject>(themetests::Text(Content::Flow::kThemeParticles));
    ASSERT_NE(prefab, nullptr);
    // The prefab's values are read before theme 2 tunes its effect, so tuning that changed the
    // prefab itself would show up in the theme 1 checks.
    const int32_t prefabMaximum = NativeSystem(prefab).GetInitialModule().maxNumParticles;
    const float prefabRate = NativeSystem(prefab).GetEmissionModule().GetRate().Evaluate(0.0f, 1.0f);
    const QuorlEngine::Quaternion prefabTurn = prefab->get_transform()->get_localRotation();
    // If the prefab already had 2700, the test could not tell a tuned effect from an untouched
    // one.
    ASSERT_NE(prefabMaximum, 2700);

    GameTheme::SetTheme(2);
    EXPECT_EQ(EffectSystem().GetInitialModule().maxNumParticles, 2700);
    EXPECT_FLOAT_EQ(EffectSystem().GetEmissionModule().GetRate().Evaluate(0.0f, 1.0f), 405.0f);
    // With a constant rate, the one sample taken above stands for the whole run.
    EXPECT_EQ(EffectSystem().GetEmissionModule().GetRate().GetMode(), 0) << "a constant rate";

    GameTheme::SetTheme(1);
    StepFrames(1);
    ASSERT_EQ(EffectCount(), 1) << "theme 2's effect gave way to theme 1's";
    EXPECT_EQ(EffectSystem().GetInitialModule().maxNumParticles, prefabMaximum);
    EXPECT_FLOAT_EQ(EffectSystem().GetEmissionModule().GetRate().Evaluate(0.0f, 1.0f), prefabRate);
    QuorlEngine::Transform* effect = QuorlEngine::Camera::get_main()->get_transform()->Find(Game::GameText<Game::ThemeEffectNameText>());
    EXPECT_EQ(effect->get_localPosition(), QuorlEngine::Vector3 {});
    EXPECT_EQ(effect->get_localScale(), QuorlEngine::Vector3::get_one());
    const QuorlEngine::Quaternion a = effect->get_localRotation(), b = prefabTurn;
    // A quaternion and its negative are the same turn, hence the absolute value of the dot
    // product. Above 0.9999 the two turns differ by less than about 1.6 degrees.
    EXPECT_GT(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 0.9999f) << "the prefab's own turn";
}

TEST(GameThemes, SettingTheCurrentNumberLoadsAndLeavesNothing)
{
    GameTheme::SetTheme(2);
    themetests::ResetLoadCount();
    // Writes the number only: theme 2's effect stays and theme 3's switch is not set.
    GameTheme::set_Current(3);
    StepFrames(1);
    EXPECT_EQ(GameTheme::get_Current(), 3);
    EXPECT_EQ(themetests::LoadsCounted(), 0);
    EXPECT_EQ(EffectCount(), 1) << "theme 2's effect was not left";
    EXPECT_FALSE(Game::Character::showPartD) << "theme 3 was not loaded";
    // Puts the number back to the theme that is really in place, so the next switch leaves the
    // right one.
    GameTheme::set_Current(2);
}

// What each theme dresses the characters with: the jingle, the texture sets and the switches.
TEST(GameThemes, EachThemeSetsItsJingleTexturesAndSwitchesAndItsLeavingStepClearsThem)
{
    using GS = GameState;
    struct Expected
    {
        int32_t theme;
        QuorlEngine::AudioClip* jingle;
        // Slot 0 of set one is themeTextureA and slot 0 of set two is themeTextureE.
        std::string setOneSlot0;
        std::string setTwoSlot0;
        bool partB, textureA, toggleC, partD;
    };
    const std::string prefix = Content::Flow::kThemeTexturePrefix;
    // The order matters, as each theme is also the check on the one before. Theme 4 turns on two
    // switches and installs its props; theme 0 uses the same textures and expects all of that
    // cleared. In the same way theme 3 shows theme 2's switches off, and theme 4 shows theme 3's
    // off.
    const Expected cases[] = {
        {1, GS::themeClipAlt1, prefix + "1", prefix + "1", false, false, false, false},
        {2, GS::themeClipDefault, prefix + "2_0", prefix + "2_0", true, false, true, false},
        {3, GS::themeClipAlt2, prefix + "3_0", prefix + "3_0", false, false, false, true},
        {4, GS::themeClipDefault, prefix + "0_0", prefix + "0_4", true, true, false, false},
        {0, GS::themeClipDefault, prefix + "0_0", prefix + "0_4", false, false, false, false},
    };
    for (const Expected& expected : cases)
    {
        GameTheme::SetTheme(expected.theme);
        EXPECT_EQ(GS::themeClip, expected.jingle) << "theme " << expected.theme;
        auto* setOne = QuorlEngine::Resources::Load<QuorlEngine::Texture2D>(themetests::Text(expected.setOneSlot0.c_str()));
        auto* setTwo = QuorlEngine::Resources::Load<QuorlEngine::Texture2D>(themetests::Text(expected.setTwoSlot0.c_str()));
        // A texture that failed to load would equal an empty slot, so the test stops here instead
        // of passing on two nulls.
        ASSERT_NE(setOne, nullptr) << expected.setOneSlot0;
        EXPECT_EQ(GS::themeTextureA, setOne) << "theme " << expected.theme;
        EXPECT_EQ(GS::themeTextureE, setTwo) << "theme " << expected.theme;
        EXPECT_EQ(Game::Character::showPartB, expected.partB) << "theme " << expected.theme;
        EXPECT_EQ(Game::Character::texturePartA, expected.textureA) << "theme " << expected.theme;
        EXPECT_EQ(Game::Character::togglePartC, expected.toggleC) << "theme " << expected.theme;
        EXPECT_EQ(Game::Character::showPartD, expected.partD) << "theme " << expected.theme;
        EXPECT_EQ(Game::ThemeProps::installed, expected.theme == 4) << "theme " << expected.theme;
    }
}

TEST(GameThemes, ThemeOneDressesEverySlotOfBothSetsWithItsOneTexture)
{
    GameTheme::SetTheme(1);
    QuorlEngine::Texture2D* const slots[] = {GameState::themeTextureA, GameState::themeTextureB, GameState::themeTextureC, GameState::themeTextureD,
                                             GameState::themeTextureE, GameState::themeTextureF, GameState::themeTextureG, GameState::themeTextureH};
    // Eight empty slots would also be equal to each other, so the first must hold a texture.
    ASSERT_NE(slots[0], nullptr);
    for (QuorlEngine::Texture2D* slot : slots)
        EXPECT_EQ(slot, slots[0]);
}

// A resource of another type in a texture's place: that slot stays empty, the path is named once
// and the switch goes on to its end.
TEST(GameThemes, AResourceThatIsNoTextureLeavesItsSlotEmptyAndTheSwitchCompletes)
{
    // Starting from theme 1 makes the later SetTheme(0) a real switch that loads theme 0's
    // textures.
    GameTheme::SetTheme(1);
    Menu()->EnterMainMenu();
    const std::string path = std::string(Content::Flow::kThemeTexturePrefix) + "0_2";
    // The particles resource is a game object, so the texture load for this path meets the wrong
    // type.
    themetests::AnswerPathWith(path, QuorlEngine::Resources::Load(themetests::Text(Content::Flow::kThemeParticles)));
    // The capture starts after the set-up, so it holds only what the switch logs.
    LogLineCapture log;
    GameTheme::SetTheme(0);
    EXPECT_EQ(GameState::themeTextureC, nullptr) << "slot 2 of set one";
    EXPECT_NE(GameState::themeTextureD, nullptr) << "the slot after it was loaded";
    EXPECT_NE(GameState::themeTextureH, nullptr) << "and set two";
    EXPECT_EQ(log.CountContaining(path), 1);
    // Together with the count above: the path is named in one line, and the whole switch logs a
    // single error.
    EXPECT_EQ(log.CountOfType(kLogTypeError), 1);
    EXPECT_EQ(GameTheme::get_Current(), 0);
    EXPECT_EQ(themetests::CurrentMenuScreen(), Menu()->screen5) << "the switch reached its screen";
}
}
