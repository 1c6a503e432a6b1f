#pragma once
#include <cstdint>

#include "Game/Core/GameState.h"
#include "Game/Flow/Startup/ScreenSwitcher.h"
#include "Game/Sprites/QuadBatch.h"
#include "ScriptingAPI/Camera.h"

// What every game screen draws on, and the frame driver. Its start fills the screen-dependent
// tuning, makes the orthographic stage camera and the screen and backdrop batches, and asks the
// message bus for its first scene step 0.2 s later: the world and overlay batches, the game state
// and the frame table; 0.2 s after that the game state becomes the switcher's next screen. Every
// frame the start-up object calls EarlyTick from its update and Tick from its late update. A
// plain object, not a component; main thread only.
namespace Game
{
struct Stage : VObject
{
    static constexpr int32_t kStepChannel = 1;
    static constexpr float kStepDelay = 0.2f;

    QuadBatch* screenBatch;
    QuadBatch* overlayBatch;
    QuadBatch* worldBatch;
    QuadBatch* backdropBatch;
    ScreenSwitcher* screens;
    GameState* gameState;
    VString* backdropMaterialPath;
    VString* screenMaterialPath;
    // Engine time of the previous Tick; the first tick measures from time 0.
    float lastTime;

    static inline QuorlEngine::Camera* stageCamera = nullptr;

    static Stage* New();
    void Init();
    void Start();
    // The orthographic camera of the screen layer (layer 8 only, depth cleared), measured by the
    // screen metrics.
    static void CreateCamera();
    // Message 1: runs the scene step its text names; other texts do nothing.
    void OnMessage(int32_t slot);
    void BuildScene();
    // The switcher's early step, then the screen batch.
    void EarlyTick();
    // The frame step and the backdrop batch; unless paused, the overlay batch, the game clock,
    // the world batch and the switcher's late step with its pending change.
    void Tick();
};

// Declares Stage in the game's script image.
void RegisterStageClass(const char* image);
}
