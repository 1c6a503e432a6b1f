#pragma once
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// A circular button of the game's flow on the stage's screen layer, in the lower left of the
// screen: made and shown once the stage has built the game state (its batches, fonts and frame
// table), and driven each frame as the game state's step will drive its screen layer (this
// frame's touches, the layer's behaviours, the button font). Its clicks go on the bus, which
// -game-trace shows.
struct FlowWidgetsDemo : QuorlEngine::MonoBehaviour
{
    Game::ButtonWidget* button;

    void Update();
    void LateUpdate();
};

void RegisterFlowWidgetsDemo(const char* image);
}
