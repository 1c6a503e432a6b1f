#pragma once
#include <gtest/gtest.h>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "TestSupport/StandInPlayer.h"

// The match's world: the player in this process at fixed frames of 1/60 s on the demo's managers
// with a main camera, and a test image holding the stand-in player and a stand-in flow state.
// MatchTest gives each test an arena of the game state's class-wide fields: four stand-in players
// (none joined), a world sprite layer, an overlay batch with tweens, a flow machine, the camera
// rig and the four modifiers, with the tuning reset to a fresh match's; TearDown takes it down
// with the screen a test built.
namespace Game
{
struct WorldObject;
}

namespace matchtests
{
constexpr const char* kTestImage = "MatchTests.dll";
using standin::Journal;
using standin::StandInPlayer;
void RegisterMatchTestsImage();

constexpr double kFrameSeconds = 1.0 / 60.0;

void StepFrames(int count);
// A flow state that does nothing: the mode scenes' stand-in.
VObject* NewStandInScene();

// Takes channel 9's bubble removals as they are delivered: the last quad and the time it came.
struct BubbleRemovals : VObject
{
    static inline int32_t removedQuad = -2;
    static inline float deliveredAt = -1.0f;

    void OnMessage(int32_t slot);
};

class MatchTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The arena's fields; a script failure fails the test with its description.
    static void BuildArena();
    static StandInPlayer* Player(int32_t slot);
    static void Join(std::initializer_list<int32_t> slots);
    // Makes each mode scene a stand-in of its own and runs the default one.
    static void EnterModeScene();
    // The screen layer and the three fonts the per-frame step updates.
    static void BuildScreen();
    // The game state's world object, lying at (x, z); TearDown takes it away.
    static Game::WorldObject* PlaceWorldObject(float x, float z);
};
}
