#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "ModeScene.h"

namespace modestests
{
namespace
{
using namespace Game;

float Brightness(TweenedFloat* prop) { return GameState::worldSprites->Record(prop->spriteId).color.r; }

void Command(const char* text) { MessageDispatcher::Send(WorldObject::kCommandChannel, Vaxo::NewStringUtf8(text)); }

// The commands the modes send the world object on its channel also dim and light the arena and
// its centre piece; a device short of memory leaves the centre piece as it is.
TEST(WorldObjectCommands, DimAndDarkenMoveTheArenaAndTheCentrePiece)
{
    const struct
    {
        bool lowMemory;
        const char* commands[2];
        float arena;
        float centre;
    } cases[] = {
        {false, {WorldObjectDimText, nullptr}, 0.5f, 0.0f},
        {true, {WorldObjectDimText, nullptr}, 0.5f, 1.0f},
        {false, {WorldObjectDimText, WorldObjectDarkenText}, 1.0f, 0.5f},
        {true, {WorldObjectDimText, WorldObjectDarkenText}, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.commands[0]) + (c.commands[1] != nullptr ? c.commands[1] : "") + (c.lowMemory ? " low memory" : ""));
        ModeScene scene;
        GameTuning::lowMemoryDevice = c.lowMemory;
        for (const char* command : c.commands)
        {
            if (command == nullptr)
                continue;
            Command(command);
            scene.StepFor(1.2);
        }
        GameTuning::lowMemoryDevice = false;
        EXPECT_NEAR(Brightness(GameState::arenaProp), c.arena, 1e-3f);
        EXPECT_NEAR(Brightness(GameState::centrePiece), c.centre, 1e-3f);
    }
}

// The centre piece keeps its light for the first half second of a dim, then goes out in the next.
TEST(WorldObjectCommands, TheDimTakesTheCentrePieceOutAfterItsDelay)
{
    ModeScene scene;
    Command(WorldObjectDimText);
    scene.StepFor(0.45);
    EXPECT_NEAR(Brightness(GameState::centrePiece), 1.0f, 1e-3f);
    EXPECT_LT(Brightness(GameState::arenaProp), 1.0f) << "the arena dims at once";
    scene.StepFor(0.6);
    EXPECT_NEAR(Brightness(GameState::centrePiece), 0.0f, 1e-3f);
}
}
}
