#pragma once
#include <cstdint>

#include "Game/Characters/ArenaTarget.h"
#include "Game/Characters/Character.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// A round of game mode 11 on the stage demo's game state: the mode tuned and its flag set, a
// stand-in for the mode's scene as the flow's current state, the arena target spawned in the
// middle of the arena and player 0's character at the arena's edge facing it, its button held from
// its first frame (slots 1 to 3 hold the demo's stand-in markers). Every frame it runs the game
// state's world step. It logs the target's intro, its first spin, the first contact with its hit
// level, the knock-out and its credit as the bus carries them, the tumble and the moment the
// target has left the round, when player 0 lets go of its button.
struct ArenaTargetDemo : QuorlEngine::MonoBehaviour
{
    Game::ArenaTarget* target;
    Game::Character* character;
    VObject* scene;
    VAction<>* targetOut;
    bool spinLogged;
    bool contactLogged;
    bool tumbleLogged;

    void Update();
    void OnDestroy();
    // The knock-out's message of the game state's channel.
    void OnMessage(int32_t slot);
    void OnTargetOut();

private:
    void SetUpRound();
    void EnterPlayer();
    void LogMoments();
};

void RegisterArenaTargetDemo(const char* image);
}
