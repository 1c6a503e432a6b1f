/*
 * Runs the world update and the helpers that walk over the players against the match world, and
 * checks the results in sprite records, in the camera rig, in a journal of player calls and in an
 * audio source's volume. The game state and tuning are reached through static members, so each
 * test first writes the values it depends on. The helper tests compare the whole journal, order
 * included, so a call too many fails them as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "MatchWorld.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"

namespace matchtests
{
namespace
{
using Game::GameState;
using Game::GameTuning;
using Game::SpriteId;
using QuorlEngine::Vector3;

class GameMatchWorldUpdate : public MatchTest
{
protected:
    SpriteId Body(Vector3 position)
    {
        const SpriteId id = GameState::worldSprites->CreateSprite(0, true, position);
        GameState::worldSprites->InitBody(id);
        return id;
    }
    Game::SpriteRecord& Sprite(SpriteId id) { return Vaxo::ArrayAt<Game::SpriteRecord>(GameState::worldSprites->sprites, id); }
    // Allocates a new GameState for each call. Whatever builds up over several updates, such as a
    // fall or a fade, therefore has to live outside that object, in static members and what they
    // point to.
    void UpdateWorld()
    {
        auto* state = static_cast<GameState*>(Vaxo::NewObject(VClassOf<GameState>::Get()));
        state->UpdateWorld();
    }
};

TEST_F(GameMatchWorldUpdate, BodiesOnTheArenaStandOnItsFloorAndBeyondItFall)
{
    // With a size of 5 the first two rows lie 0.01 on either side of the edge. The third is at no
    // horizontal distance at all, but 5.5 from the centre, so it falls.
    GameTuning::arenaSize = 5.0f;
    GameTuning::frameStep = 1.0f;
    struct Row
    {
        Vector3 start;
        bool held;
    };
    // The radius is measured in three dimensions: a body sunk below the floor is let go.
    const Row rows[] = {{{4.99f, 0.0f, 0.0f}, true}, {{5.01f, 0.0f, 0.0f}, false}, {{0.0f, -5.5f, 0.0f}, false}, {{1.0f, 0.3f, 1.0f}, true}};
    std::vector<SpriteId> bodies;
    for (const Row& row : rows)
        bodies.push_back(Body(row.start));
    // Three updates give the body that starts 0.3 above the floor time to land; its height and
    // speed must both be zero by then.
    for (int frame = 0; frame < 3; ++frame)
        UpdateWorld();
    for (size_t index = 0; index < bodies.size(); ++index)
    {
        const Game::SpriteRecord& body = Sprite(bodies[index]);
        if (rows[index].held)
        {
            EXPECT_FLOAT_EQ(body.position.y, 0.0f) << index;
            EXPECT_FLOAT_EQ(body.velocity.y, 0.0f) << index;
        }
        else
            EXPECT_LT(body.position.y, rows[index].start.y) << index;
    }
}

TEST_F(GameMatchWorldUpdate, TheWorldUpdateMovesTheCamera)
{
    GameState::cameraRig->mode = 2;
    UpdateWorld();
    EXPECT_FLOAT_EQ(GameState::cameraRig->swayAngle, 0.025f);
}

TEST_F(GameMatchWorldUpdate, HelpersSkipEmptySlotsAndUnspawnedPlayers)
{
    // Slot 1 is empty and player 2 exists unspawned. No row may name 1, while 2 is missing only
    // from the two helpers that pick spawned players.
    Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, 1) = nullptr;
    Player(2)->spawned = false;
    struct Row
    {
        // A plain function pointer, so the helpers that take an argument are wrapped in lambdas
        // without captures.
        void (*helper)();
        std::vector<std::string> calls;
    };
    const std::string half = std::to_string(0.5f);
    const Row rows[] = {
        {&GameState::FreezeAll, {"0 Freeze", "2 Freeze", "3 Freeze"}},
        {&GameState::UnfreezeAll, {"0 Unfreeze", "2 Unfreeze", "3 Unfreeze"}},
        {&GameState::StunAll, {"0 Stun 0", "2 Stun 0", "3 Stun 0"}},
        {&GameState::RemovePlayers, {"0 SetPowered 0,0", "0 SetEnlarged 0", "0 Despawn", "2 SetPowered 0,0", "2 SetEnlarged 0", "2 Despawn",
                                     "3 SetPowered 0,0", "3 SetEnlarged 0", "3 Despawn"}},
        {&GameState::ClearPlayerMarks, {"0 SetPowered 0,0", "0 SetEnlarged 0", "2 SetPowered 0,0", "2 SetEnlarged 0", "3 SetPowered 0,0", "3 SetEnlarged 0"}},
        {[] { GameState::SetSpawnedBrightness(0.5f); }, {"0 SetBrightness " + std::to_string(0.5f), "3 SetBrightness " + std::to_string(0.5f)}},
        {[] { GameState::FlashSpawned(0.5f); }, {"0 StartFlash " + std::to_string(0.5f), "3 StartFlash " + std::to_string(0.5f)}},
        {&GameState::ResetAllPanels, {"0 SwitchAutoPlayerOff", "2 SwitchAutoPlayerOff", "3 SwitchAutoPlayerOff"}},
        {&GameState::DisarmAllPanels, {"0 Disarm", "2 Disarm", "3 Disarm"}},
        {&GameState::SwitchAllPanelsOn, {"0 SwitchAutoPlayerOn", "2 SwitchAutoPlayerOn", "3 SwitchAutoPlayerOn"}},
    };
    for (size_t index = 0; index < std::size(rows); ++index)
    {
        // The rows share one world and the journal keeps growing, so it is emptied before each
        // helper. Player 3 still counts as spawned in the rows after RemovePlayers.
        Journal().clear();
        rows[index].helper();
        EXPECT_EQ(Journal(), rows[index].calls) << index;
    }
}

TEST_F(GameMatchWorldUpdate, JoinedPanelsFollowTheirPageInJoinOrder)
{
    // Player 3 switches its auto player, player 1 arms because of its page flag, and player 0 is
    // passed over for want of a panel. Player 2 never joined.
    Join({3, 1, 0});
    Player(1)->pageTwoOrFour = true;
    Player(0)->hasPanel = false;
    GameState::RefreshJoinedPanels();
    EXPECT_EQ(Journal(), (std::vector<std::string> {"3 SwitchAutoPlayerOn", "1 Arm"}));
    Journal().clear();
    GameState::RestoreJoinedPanels();
    EXPECT_EQ(Journal(), (std::vector<std::string> {"3 SwitchAutoPlayerOff", "1 Disarm"}));
}
}
}

namespace matchtests
{
namespace
{
// A fade of the common layer (focus 4) started by the arena target moves one frame's share with
// each world update.
TEST_F(GameMatchWorldUpdate, EachWorldUpdateStepsTheRunningLayerFade)
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Common Layer"));
    QuorlEngine::AudioSource* layer = object->AddComponent<QuorlEngine::AudioSource>();
    QuorlEngine::AudioSource* const saved = Game::GameAudio::channel6;
    Game::GameAudio::channel6 = layer;
    layer->set_volume(1.0f);
    GameState::focusPlayer = 4;
    GameState::BeginLayerFadeOut(0.5f);
    const float step = GameState::layerFadeStep;
    // With a step of zero an unchanged volume would pass both checks below.
    ASSERT_GT(step, 0.0f);
    UpdateWorld();
    EXPECT_NEAR(layer->get_volume(), 1.0f - step, 1e-5f);
    UpdateWorld();
    EXPECT_NEAR(layer->get_volume(), 1.0f - 2.0f * step, 1e-5f);
    // Fade state and channel are static and outlive the test, so both are put back before the
    // object holding the source is destroyed.
    GameState::layerFadeState = 0;
    Game::GameAudio::channel6 = saved;
    QuorlEngine::Object::Destroy(object);
}
}
}
