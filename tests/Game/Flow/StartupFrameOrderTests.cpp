/*
 * Checks that the start-up object's update delivers a delayed bus message in the first frame past
 * its due time. The fixture switches the world's pump off, puts a GameStartup in its place, and
 * afterwards takes down what its stage built before the pump runs again. The test steps the frames
 * itself and compares the delivery time with the due time and the frame before.
 */
#include <gtest/gtest.h>

#include "FlowTestWorld.h"
#include "../Core/CoreWorld.h"
#include "Game/Stage.h"
#include "Game/GameStartup.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

namespace
{
using flowtests::Text;
using Bus = Game::MessageDispatcher;

constexpr int32_t kTestChannel = 42;
constexpr float kDelay = 0.2f;

// The start-up object in the world's place: its update is the only one that delivers the bus's
// due messages while the world's own pump is switched off.
class StartupPumpedWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer is kept so that TearDown can switch the same object on again.
        m_Pump = QuorlEngine::GameObject::Find(Text("Bus Pump"));
        m_Pump->SetActive(false);
        m_Startup = QuorlEngine::GameObject::New(Text("Game Startup"));
        m_Component = m_Startup->AddComponent<Game::GameStartup>();
    }

    // The start-up's stage writes class-wide values and builds a scene the later suites must not
    // find: both go with the test.
    void TearDown() override
    {
        // The stage is reached through the component, so it is read before the start-up object is
        // destroyed.
        Game::Stage* stage = m_Component->stage;
        Game::MessageDispatcher::CancelPending(Game::Stage::kStepChannel);
        // A batch the stage has not made is null and is skipped.
        for (Game::QuadBatch* batch : {stage->screenBatch, stage->backdropBatch, stage->overlayBatch, stage->worldBatch})
            if (batch != nullptr)
                batch->Destroy();
        // TakeDownGameState uses its fonts, sprites and listeners without null checks, so it runs
        // only when the stage has a game state.
        if (stage->gameState != nullptr)
            TakeDownGameState();
        if (Game::Stage::stageCamera != nullptr)
            QuorlEngine::Object::Destroy(Game::Stage::stageCamera->get_gameObject());
        // This static outlives the test, so it must not go on naming the destroyed camera.
        Game::Stage::stageCamera = nullptr;
        Game::MessageDispatcher::RemoveListener(reinterpret_cast<VObject*>(stage));
        QuorlEngine::Object::Destroy(m_Startup);
        // The restore follows the take-down, which finds its objects through class-wide GameState
        // fields.
        m_Written.Restore();
        m_Pump->SetActive(true);
        flowtests::StepFrame();
    }

    static void TakeDownGameState()
    {
        using Game::GameState;
        for (Game::BitmapFont* font : {GameState::uiFont, GameState::modeFont, GameState::panelFont})
            font->Destroy();
        GameState::worldSprites->Destroy();
        GameState::screenSprites->Destroy();
        Game::MessageDispatcher::RemoveListener(reinterpret_cast<VObject*>(GameState::messageRelay));
        Game::MessageDispatcher::RemoveListener(GameState::instance);
        Game::MessageDispatcher::RemoveListener(reinterpret_cast<VObject*>(GameState::worldObject));
    }

private:
    // Constructed with the fixture, so before SetUp adds the start-up object.
    const coretests::StageWrittenValues m_Written;
    Game::GameStartup* m_Component = nullptr;
    QuorlEngine::GameObject* m_Pump = nullptr;
    QuorlEngine::GameObject* m_Startup = nullptr;
};

TEST_F(StartupPumpedWorld, ADelayedMessageArrivesInTheUpdateOfTheFirstFramePastItsDueTime)
{
    // A negative time means not delivered yet; it also keeps the loop below going.
    float deliveredAt = -1.0f;
    Bus::AddListener(flowtests::NewListener(1, [&](const std::string& call, int32_t) {
                         if (call == "OnMessage")
                             deliveredAt = QuorlEngine::Time::get_time();
                     }),
                     kTestChannel);
    const float due = QuorlEngine::Time::get_time() + kDelay;
    Bus::SendAfter(kTestChannel, Text("Due"), kDelay);

    float lastFrameBefore = QuorlEngine::Time::get_time();
    // The limit ends the loop if the message never comes; deliveredAt is then still -1 and the
    // first check fails.
    for (int frame = 0; frame < 60 && deliveredAt < 0.0f; ++frame)
    {
        flowtests::StepFrame();
        if (deliveredAt < 0.0f)
            lastFrameBefore = QuorlEngine::Time::get_time();
    }

    // These two checks bracket the due time. With a due time of 1.20 and frames at 1.19 and 1.21,
    // lastFrameBefore is 1.19 and deliveredAt 1.21. A frame exactly at the due time must not
    // deliver yet.
    EXPECT_GT(deliveredAt, due);
    EXPECT_LE(lastFrameBefore, due);
    // One frame's length between the two times shows that no frame was skipped; the tolerance
    // takes up float rounding.
    EXPECT_NEAR(deliveredAt - lastFrameBefore, flowtests::kFrameSeconds, 1e-4);
}
}
