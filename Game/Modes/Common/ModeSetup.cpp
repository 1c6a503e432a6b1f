/*
 * Prepares a match for the chosen mode and theme: tuning values, the textures of two arena objects
 * and the match counters. ApplyModeTuning layers defaults, mode values and theme overrides in that
 * order, then resets the match, which copies the tuned round length into GameState. The results
 * sit in static fields, so each tuning writes over the previous one.
 */
#include "Game/Modes/Common/ModeSetup.h"

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Core/GameTheme.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Modes/Mode11/ModeFlags.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"

namespace Game
{
namespace
{
// Both lengths are set because ResetMatch reads devRoundTime in a debug build and roundTime
// otherwise.
void SetRoundLength(int32_t seconds)
{
    GameTuning::roundTime = seconds;
    GameTuning::devRoundTime = seconds;
}

QuorlEngine::Texture2D* PairTexture(int32_t pair, bool first)
{
    // The pair must be 0 to 6, as there is no range check; ArenaTexturePair returns nothing
    // outside that range.
    QuorlEngine::Texture2D* const firsts[] = {GameState::modeTextureA0, GameState::modeTextureA1, GameState::modeTextureA2, GameState::modeTextureA3,
                                              GameState::modeTextureA4, GameState::modeTextureA5, GameState::modeTextureA6};
    QuorlEngine::Texture2D* const seconds[] = {GameState::modeTextureB0, GameState::modeTextureB1, GameState::modeTextureB2, GameState::modeTextureB3,
                                               GameState::modeTextureB4, GameState::modeTextureB5, GameState::modeTextureB6};
    return first ? firsts[pair] : seconds[pair];
}
}

// The texture goes on the model the object's sprite carries. At the first tuning, before the
// start has made the props, there is nothing to dress yet.
void GameState::PutTextureOn(SpriteObject* holder, QuorlEngine::Texture2D* texture)
{
    if (holder == nullptr || holder->layer == nullptr)
        return;
    QuorlEngine::GameObject* model = holder->layer->Record(holder->spriteId).model;
    if (!QuorlEngine::Object::op_Implicit(model))
        return;
    if (auto* renderer = model->GetComponentInChildren<QuorlEngine::Renderer>(); QuorlEngine::Object::op_Implicit(renderer))
        renderer->get_material()->set_mainTexture(texture);
}

ModeSetup* ModeSetup::New()
{
    auto* setup = Vaxo::New<ModeSetup>();
    return setup;
}

void ModeSetup::ApplyModeTuning()
{
    GameTuning::ResetDefaults();
    ApplyModeValues(GameState::mode);
    // The theme comes after the mode so that it wins: mode 5 sets dragFactor to 0.04, then theme 3
    // makes it 0.35 and theme 2 makes it 0.
    ApplyThemeOverrides(GameTheme::get_Current());
    GameState::ApplyArenaTextures();
    // Passing false keeps the joined and confirmed players, so retuning does not empty the seats.
    GameState::ResetMatch(false);
}

void ApplyModeValues(int32_t mode)
{
    // Modes not listed keep the defaults. Mode 16 shares the 30 seconds of mode 15, but has no
    // case of its own in the texture and scene choices below.
    switch (mode)
    {
    case 5:
        GameTuning::dragFactor = 0.04f;
        GameTuning::endDelay = 2.0f;
        break;
    case 11:
        GameTuning::magnitudeA = 6900.0f;
        Mode11::ModeFlags::dragMultiplier = 2.7f;
        break;
    case 12:
    case 14:
        SetRoundLength(60);
        break;
    case 13:
        SetRoundLength(90);
        break;
    case 15:
    case 16:
        SetRoundLength(30);
        break;
    default:
        break;
    }
}

void ApplyThemeOverrides(int32_t theme)
{
    if (theme == 3)
    {
        GameTuning::magnitudeC = 1000.0f;
        GameTuning::magnitudeB = 4000.0f;
        GameTuning::magnitudeA = 6900.0f;
        Mode11::ModeFlags::dragMultiplier = 0.35f;
        GameTuning::dragFactor = 0.35f;
        GameTuning::holdTime = 0.15f;
    }
    else if (theme == 2)
        GameTuning::dragFactor = 0.0f;
}

int32_t ArenaTexturePair(int32_t mode, int32_t theme)
{
    // Theme 2 overrides the mode's choice. The pairs do not follow mode order: mode 13 takes pair
    // 5 and mode 14 pair 4.
    if (theme == 2)
        return 6;
    switch (mode)
    {
    case 5: return 1;
    case 11: return 2;
    case 12: return 3;
    case 13: return 5;
    case 14: return 4;
    default: return 0;
    }
}

QuorlEngine::Texture2D* GameState::GetArenaTexture(bool first) { return PairTexture(ArenaTexturePair(mode, GameTheme::get_Current()), first); }

void GameState::ApplyArenaTextures()
{
    // Both objects are dressed from the same pair, the prop with its first texture and the world
    // object with its second.
    PutTextureOn(arenaProp, GetArenaTexture(true));
    PutTextureOn(worldObject, GetArenaTexture(false));
}

void GameState::ResetMatch(bool newLists)
{
    const bool development = QuorlEngine::Debug::get_isDebugBuild();
    // The tuning must be complete by now, since these are copies: mode 13 gives 90 seconds here,
    // and a later change to GameTuning would not reach this match.
    roundSeconds = development ? GameTuning::devRoundTime : GameTuning::roundTime;
    round = development ? GameTuning::devRoundCount : GameTuning::roundCount;
    secondsElapsed = 0;
    paused = false;
    // Slots count from 0, so -1 stands for no player.
    leader = -1;
    focusPlayer = -1;
    lastPlayer = -1;
    if (newLists)
    {
        joinedPlayers = Vaxo::NewList<int32_t>();
        confirmedPlayers = Vaxo::NewList<int32_t>();
    }
    // Entry 0 is read before its enabled flag is checked, so the modifier array must already
    // exist. An enabled modifier is applied again on every reset.
    IGameModifier* basePace = Vaxo::ArrayAt<IGameModifier*>(modifiers, 0);
    if (Vaxo::ArrayAt<bool>(modifierEnabled, 0) && basePace != nullptr)
    {
        basePace->Apply(true);
        basePace->Configure(true, 3);
    }
}

void GameState::NewMatch() { ResetMatch(true); }

VObject* GameState::GetCurrentModeScene()
{
    // Modes without a scene of their own, mode 5 among them, share the default one.
    switch (mode)
    {
    case 11: return modeScene11;
    case 12: return modeScene12;
    case 13: return modeScene13;
    case 14: return modeScene14;
    case 15: return modeScene15;
    default: return defaultModeScene;
    }
}

bool GameState::IsMode5() { return mode == 5; }

void RegisterModeSetupClass(const char* image)
{
    using T = ModeSetup;
    Vaxo::Class<T>(image, "Game", "ModeSetup").Method<&T::ApplyModeTuning>("ApplyModeTuning");
}
}
