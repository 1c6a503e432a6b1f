#pragma once
#include "Game/Core/GameAudio.h"
#include "Game/Stage.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Brings the game's stage and audio manager up in the demo's level as the game's start-up object
// does: both made in its awake beside screen metrics of its own, the screen measured, the audio
// sources made and the stage started in its start, the bus and the stage's early tick in its
// update, the stage's tick in its late update. The stage logs its start, its scene build and the
// game state's entry.
struct StageDemo : QuorlEngine::MonoBehaviour
{
    Game::ScreenMetrics* metrics;
    Game::Stage* stage;
    Game::GameAudio* audio;

    void Awake();
    void Start();
    void Update();
    void LateUpdate();

    // Whether the level's stage demo (the object "Stage Demo") shows its game state: the game
    // state has entered its flow machine, and the game state's statics are this level's.
    static bool ShowsGameState();
};

void RegisterStageDemo(const char* image);
}
