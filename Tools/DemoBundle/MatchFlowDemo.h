#pragma once
#include <cstdint>

#include "Game/Characters/ICharacter.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The match music's focus on the stage demo's game state: four characters (not spawned; the focus
// reads their size level and their layer clips, the first player's four layers), the world object
// and the common layer, with the layers started in step. Then one second apart it sends the
// focus on channel 3 to player 0, to player 2, and releases it, and after each it logs the one
// layer channel that sounds. The demo's characters fill the game state's player slots only while
// the demo calls it, so the computer player demo keeps its stand-ins there.
struct MatchFlowDemo : QuorlEngine::MonoBehaviour
{
    VArrayOf<Game::ICharacter*>* players;
    float nextTime;
    int32_t step;

    void Update();

private:
    bool SetUp();
    void SendFocusCommand(int32_t command);
};

void RegisterMatchFlowDemo(const char* image);
}
