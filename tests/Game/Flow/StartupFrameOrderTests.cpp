#include <gtest/gtest.h>

#include "FlowTestWorld.h"
#include "Game/Flow/Startup/GameStartup.h"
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
        m_Pump = QuorlEngine::GameObject::Find(Text("Bus Pump"));
        m_Pump->SetActive(false);
        m_Startup = QuorlEngine::GameObject::New(Text("Game Startup"));
        m_Startup->AddComponent<Game::GameStartup>();
    }

    void TearDown() override
    {
        QuorlEngine::Object::Destroy(m_Startup);
        m_Pump->SetActive(true);
    }

private:
    QuorlEngine::GameObject* m_Pump = nullptr;
    QuorlEngine::GameObject* m_Startup = nullptr;
};

TEST_F(StartupPumpedWorld, ADelayedMessageArrivesInTheUpdateOfTheFirstFramePastItsDueTime)
{
    float deliveredAt = -1.0f;
    Bus::AddListener(flowtests::NewListener(1, [&](const std::string& call, int32_t) {
                         if (call == "OnMessage")
                             deliveredAt = QuorlEngine::Time::get_time();
                     }),
                     kTestChannel);
    const float due = QuorlEngine::Time::get_time() + kDelay;
    Bus::SendAfter(kTestChannel, Text("Due"), kDelay);

    float lastFrameBefore = QuorlEngine::Time::get_time();
    for (int frame = 0; frame < 60 && deliveredAt < 0.0f; ++frame)
    {
        flowtests::StepFrame();
        if (deliveredAt < 0.0f)
            lastFrameBefore = QuorlEngine::Time::get_time();
    }

    EXPECT_GT(deliveredAt, due);
    EXPECT_LE(lastFrameBefore, due);
    EXPECT_NEAR(deliveredAt - lastFrameBefore, flowtests::kFrameSeconds, 1e-4);
}
}
