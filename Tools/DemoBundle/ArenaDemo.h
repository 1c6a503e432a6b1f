#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace QuorlEngine
{
struct Camera;
}

namespace Demo
{
// A match on the arena of the stage demo's game state, with the engine switch -arena-demo (the
// demo's other runs keep their camera and screen): four stand-in players at their corners (the
// computer player demo's two keep their slots), mode 1 set up and its tuning logged, the camera
// rig framing the players on a camera of the demo's own (so the level's main camera stays where
// the other demos expect it), and the player bubbles: the focus player's every 0.8 s and a gain
// burst for the next player every 45 frames.
struct ArenaDemo : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Camera* rigCamera;
    VObject* scene;
    int32_t frames;

    void Update();

private:
    void SetUpMatch();
};

// A flow state that does nothing: it stands for the mode scene while the demo's match runs.
struct ArenaDemoScene : VObject
{
    void Enter(VObject* /*owner*/) {}
    void Execute() {}
    void Exit() {}
};

void RegisterArenaDemo(const char* image);
}
