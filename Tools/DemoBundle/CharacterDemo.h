#pragma once
#include <cstdint>

#include "Game/Characters/Character.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Two player characters on the game state's world layer, facing each other across the view, the
// first one sliding towards the second as a dash leaves it. Each frame it updates the layer and
// steps its physics by the game's frame step (as the match's world update will), and it logs the
// first contact each character takes with its hit level and push. The two stay out of the game
// state's player slots, which the computer player demo fills. It waits for the stage demo's
// game state; its missing match assets (sounds, the character model) it fills from the demo's
// resources and, for the impact sounds, with the scene's tone.
struct CharacterDemo : QuorlEngine::MonoBehaviour
{
    QuorlEngine::AudioClip* impactClip;
    Game::Character* first;
    Game::Character* second;
    bool firstLogged;
    bool secondLogged;

    void Update();
};

void RegisterCharacterDemo(const char* image);
}
