#pragma once
#include <cstdint>

#include "Game/Core/ICharacter.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "ScriptingAPI/AudioClip.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The match music's focus on the stage demo's game state: four characters (not spawned; the focus
// reads their size level and their layer clips, the first player's four layers), the world object
// and the common layer, with the layers started in step. Then one second apart it sends the
// focus on channel 3 to player 0 (its catch), to player 2 (its push), and releases it, and after
// each it logs the one layer channel that sounds, "none" once released.
struct MatchFlowDemo : QuorlEngine::MonoBehaviour
{
    // The demo's match, which stands in the game state while the demo calls it.
    VArrayOf<Game::ICharacter*>* players;
    int32_t focusPlayer;
    int32_t lastPlayer;
    VArrayOf<bool>* focused;
    Game::WorldObject* worldObject;
    QuorlEngine::AudioClip* commonClip;
    float nextTime;
    int32_t step;

    void Update();

    bool SetUp();
    void SendFocusCommand(int32_t command);
};

void RegisterMatchFlowDemo(const char* image);
}
