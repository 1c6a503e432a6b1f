#pragma once
#include <cstdint>

#include "Game/Core/GameAudio.h"
#include "Game/Stage.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// The component that brings the game up in the game's scene and steps it every frame. Awake:
// the save data (read once a process), the achievement centre (made once a process), one fixed
// landscape orientation that never rotates, the screen metrics (so they are measured before
// anything lays the screen out) and 60 frames a second; start: no immediate-mode GUI and the
// orientation once more. It is the only caller of the message bus's per-frame update, so a
// delayed message is delivered in the update phase of the frame in which it falls due; the
// application's pause and resume go to the stage's channel. It owns the stage and the audio
// manager, both made in its awake; its start has the audio manager make its sources and then
// starts the stage; its update runs the stage's early tick after the bus, its late update the
// stage's tick.
struct GameStartup : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kTargetFrameRate = 60;
    static constexpr int32_t kStageChannel = Stage::kStepChannel;

    Stage* stage;
    GameAudio* audio;

    void Awake();
    void Start();
    void Update();
    void LateUpdate();
    void OnApplicationPause(bool paused);
};

void RegisterGameStartupClass(const char* image);
}
