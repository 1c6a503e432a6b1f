#pragma once
#include <cstdint>

#include "Game/Characters/RoamingActor.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The arena's extra figure after the arena demo's round: once the target has left the round, a
// kind-0 roaming actor appears beside the arena and walks to player 0's character, which has let
// go of its button and turns on the spot. It logs the actor's appearance and walk, its touch on
// the character and the player's mark.
struct RoamingActorDemo : QuorlEngine::MonoBehaviour
{
    Game::RoamingActor* actor;
    VAction<>* targetOut;
    bool touchLogged;
    bool markLogged;

    void Start();
    void Update();
    void OnDestroy();
    void OnTargetOut();
};

void RegisterRoamingActorDemo(const char* image);
}
