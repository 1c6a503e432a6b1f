#pragma once
#include <string>

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/GameObject.h"

// The game core's world: the player in this process at fixed frames of 1/60 s, on a landscape
// screen the tests may resize, on the demo's managers and assets (which hold the two glyph files
// the game state's fonts read) with a main camera. Objects made with NewObject are destroyed after
// each test.
namespace Game
{
struct Stage;
}

namespace coretests
{
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Engine times are single precision: a difference of two of them may miss by this much.
constexpr float kTimeResolution = 1e-4f;

void StepFrames(int count);
// Reports a screen of that size, as the device's view does when it is laid out.
void SetScreenSize(int width, int height);
QuorlEngine::GameObject* NewObject(const char* name);
// Takes down what a game state's constructor made (fonts, sprite layers, the relay's listening),
// so that the next build finds one screen camera and one relay on the bus.
void TakeDownGameStateScene();
// Takes down what a stage made (its camera, batches and pending steps, and its game state's
// scene), and steps the frame that destroys them.
void TakeDownStage(Game::Stage* stage);
// The class-wide values the stage writes, kept before a test and put back after it.
struct StageWrittenValues
{
    int32_t memoryMB = Game::ScreenMetrics::memoryMB;
    float halfHeight = Game::ScreenMetrics::halfHeight;
    float virtualWidth = Game::ScreenMetrics::virtualWidth;
    float virtualHeight = Game::ScreenMetrics::virtualHeight;
    float buttonBaseScale = Game::ScreenMetrics::buttonBaseScale;
    float unitDistance = Game::ScreenMetrics::unitDistance;
    bool lowMemoryDevice = Game::GameTuning::lowMemoryDevice;
    float touchRadius = Game::GameTuning::touchRadius;
    float touchRadiusLarge = Game::GameTuning::touchRadiusLarge;
    bool wideScreen = Game::GameTuning::wideScreen;
    float screenEdgeX = Game::GameTuning::screenEdgeX;
    float screenEdgeY = Game::GameTuning::screenEdgeY;
    float paceFactor = Game::GameTuning::paceFactor;
    float slowMotionFactor = Game::GameTuning::slowMotionFactor;
    float frameStep = Game::GameTuning::frameStep;
    bool paused = Game::GameState::paused;
    float elapsedTime = Game::GameState::elapsedTime;

    void Restore() const
    {
        Game::ScreenMetrics::memoryMB = memoryMB;
        Game::ScreenMetrics::halfHeight = halfHeight;
        Game::ScreenMetrics::virtualWidth = virtualWidth;
        Game::ScreenMetrics::virtualHeight = virtualHeight;
        Game::ScreenMetrics::buttonBaseScale = buttonBaseScale;
        Game::ScreenMetrics::unitDistance = unitDistance;
        Game::GameTuning::lowMemoryDevice = lowMemoryDevice;
        Game::GameTuning::touchRadius = touchRadius;
        Game::GameTuning::touchRadiusLarge = touchRadiusLarge;
        Game::GameTuning::wideScreen = wideScreen;
        Game::GameTuning::screenEdgeX = screenEdgeX;
        Game::GameTuning::screenEdgeY = screenEdgeY;
        Game::GameTuning::paceFactor = paceFactor;
        Game::GameTuning::slowMotionFactor = slowMotionFactor;
        Game::GameTuning::frameStep = frameStep;
        Game::GameState::paused = paused;
        Game::GameState::elapsedTime = elapsedTime;
    }
};

inline VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
inline std::string Utf8(VString* text) { return text != nullptr ? Vaxo::StringToUtf8(text) : std::string("(null)"); }
}
