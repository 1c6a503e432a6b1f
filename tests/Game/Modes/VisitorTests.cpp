#include <gtest/gtest.h>

#include "Game/Characters/ArenaTarget.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Modes/Common/EdgeProp.h"
#include "Game/Modes/Mode11/Family.h"
#include "Game/Modes/Mode11/VisitorPortal.h"
#include "Game/Modes/Mode11/VisitorTimer.h"
#include "ModeFamilies.h"
#include "ModeScene.h"
#include "Game/Sprites/QuadBatch.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Transform.h"
#include "Game/Content/ContentNames.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoString.h"
#include "TestSupport/ArenaTargetPrefab.h"

// The visit of the visitor mode: its director's timer, portal and visitor on the mode scene's
// world layer (frames of 1/20 s), the visitor's model built in code, a seeded generator.
namespace modestests
{
namespace
{
using Game::ArenaTarget;
using Game::GameState;
using Game::VisitorText;
using Visit = DrivenDirector<Game::Mode11::Family>;

class GameModesVisitor : public ::testing::Test
{
protected:
    ModeScene scene;
    Visit* run = nullptr;

    void SetUp() override
    {
        QuorlEngine::Random::InitState(11);
        ArenaTarget::targetPrefab = ArenaTargetPrefab();
        GameState::mode = 11;
        // The portal's ring and the visitor's marker lie in the world batch.
        m_KeptBatch = GameState::worldBatch;
        GameState::worldBatch = Game::QuadBatch::New(nullptr, nullptr, 9, 32, 64, 64, false, false);
        Game::GameTuning::lowMemoryDevice = true;
        // The round start's moment, when the visitor's intro ends.
        // The round start's moment slows the game down; the speeds are put back afterwards.
        m_KeptSlowMotion = Game::GameTuning::slowMotionFactor;
        m_KeptSavedSpeed = GameState::savedSpeedFactor;
        m_KeptPlacer = Game::EffectPlacer::instance;
        Game::EffectPlacer::New(nullptr);
        run = new Visit(scene);
    }
    void TearDown() override
    {
        run->director->ResetVisitor();
        Game::MessageDispatcher::RemoveListener(run->director->visitor);
        delete run;
        Game::Mode11::ModeFlags::modeFlag = false;
        ArenaTarget::targetPrefab = nullptr;
        Game::GameTuning::lowMemoryDevice = false;
        GameState::worldBatch = m_KeptBatch;
        GameState::mode = 0;
        Game::EffectPlacer::Reset();
        Game::GameTuning::slowMotionFactor = m_KeptSlowMotion;
        GameState::savedSpeedFactor = m_KeptSavedSpeed;
        Game::EffectPlacer::instance = m_KeptPlacer;
    }

    Game::Mode11::ModeDirector* Director() { return run->director; }

private:
    Game::EffectPlacer* m_KeptPlacer = nullptr;
    float m_KeptSlowMotion = 0.0f;
    Game::QuadBatch* m_KeptBatch = nullptr;
    float m_KeptSavedSpeed = 0.0f;

protected:
    size_t Calls() const { return scene.HeardText(VisitorText).size(); }
    // Engine seconds of the calls since the scene began.
    std::vector<float> CallTimes() const
    {
        std::vector<float> times;
        for (const HeardMessage& call : scene.HeardText(VisitorText))
            times.push_back(call.time);
        return times;
    }
};

TEST_F(GameModesVisitor, TheTimerCallsEveryTwelveToSixteenSecondsOfPlayWhileNoVisitIsUnderWay)
{
    Game::Mode11::ModeFlags::modeFlag = true;
    Director()->RescheduleVisitor();
    for (int visit = 0; visit < 2; ++visit)
    {
        const size_t before = Calls();
        while (Calls() == before && GameState::elapsedTime < 60.0f)
            scene.Step();
        // A visit under way: no call however long it lasts, until it is rescheduled.
        Director()->MarkVisitorActive();
        scene.StepFor(2.0);
        EXPECT_EQ(Calls(), before + 1);
        Director()->RescheduleVisitor();
    }
    const std::vector<float> times = CallTimes();
    ASSERT_EQ(times.size(), 2u);
    // The second call 12 to 16 s after the reschedule, which came 2 s after the first.
    EXPECT_GE(times[1] - times[0], 2.0f + 12.0f - 0.1f);
    EXPECT_LE(times[1] - times[0], 2.0f + 16.0f + 0.1f);
}

TEST_F(GameModesVisitor, BetweenGamesTheTimerKeepsItsTimeAndCallsAtTheFirstPlayingFrameAfter)
{
    Director()->RescheduleVisitor();
    const float due = Director()->visitorTimer->nextVisitTime;
    Game::Mode11::ModeFlags::modeFlag = false;
    scene.StepFor(20.0);
    EXPECT_EQ(Calls(), 0u);
    EXPECT_EQ(Director()->visitorTimer->nextVisitTime, due);
    Game::Mode11::ModeFlags::modeFlag = true;
    scene.Step();
    scene.Step();
    EXPECT_EQ(Calls(), 1u);
}

TEST_F(GameModesVisitor, TheVisitorComesThroughThePortalAndTheOpenPortalRefusesASecondVisit)
{
    Game::Mode11::ModeFlags::modeFlag = true;
    Game::VisitorPortal* portal = Director()->portal;
    const float opened = GameState::elapsedTime;
    portal->Open();
    EXPECT_TRUE(Director()->get_VisitorActive());
    const int32_t sprite = portal->spriteId;
    ASSERT_NE(sprite, -1);
    portal->Open();
    EXPECT_EQ(portal->spriteId, sprite) << "a second opening while the visit is under way";
    while (GameState::elapsedTime < opened + Game::VisitorPortal::kReleaseSeconds - 0.06f)
    {
        scene.Step();
        ASSERT_FALSE(Director()->IsVisitorPresent());
    }
    scene.StepFor(0.15);
    EXPECT_TRUE(Director()->IsVisitorPresent());
    while (GameState::elapsedTime < opened + Game::VisitorPortal::kOpenSeconds - 0.06f)
        scene.Step();
    EXPECT_NE(portal->spriteId, -1);
    scene.StepFor(0.15);
    EXPECT_EQ(portal->spriteId, -1) << "the portal's sprite goes after 3.2 s";
    // Closed, and the visit still under way: nothing opens.
    portal->Open();
    EXPECT_EQ(portal->spriteId, -1);
}

TEST_F(GameModesVisitor, AResetWhileThePortalIsOpenClosesItAndNoVisitorComes)
{
    Game::Mode11::ModeFlags::modeFlag = true;
    Director()->portal->Open();
    scene.StepFor(1.0);
    Director()->ResetVisitor();
    EXPECT_EQ(Director()->portal->spriteId, -1);
    EXPECT_FALSE(Director()->get_VisitorActive());
    scene.StepFor(2.0);
    EXPECT_FALSE(Director()->IsVisitorPresent());
}

TEST_F(GameModesVisitor, ThePlayingStateOpensThePortalOnlyWithSixSecondsLeft)
{
    const struct
    {
        int32_t elapsed;
        bool opens;
    } cases[] = {{55, false}, {54, true}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.elapsed);
        GameState::roundSeconds = 60;
        GameState::round = 1;
        run->Send<Game::PlayText>();
        GameState::secondsElapsed = row.elapsed;
        Game::MessageDispatcher::Send(5, Game::GameText<VisitorText>());
        EXPECT_EQ(Director()->get_VisitorActive(), row.opens);
        Director()->ResetVisitor();
    }
}

TEST_F(GameModesVisitor, ResettingTheVisitFadesEveryEdgePropAndEmptiesTheLists)
{
    Game::GameTuning::lowMemoryDevice = false;
    QuorlEngine::GameObject* prop = QuorlEngine::GameObject::New();
    Game::EdgeProp* edgeProp = prop->AddComponent<Game::EdgeProp>();
    Game::EdgeProp::FadeOutAll();
    Vaxo::ArrayAt<VList<Game::EdgeProp*>*>(Game::EdgeProp::edgeLists, 2)->Add(edgeProp);
    Director()->ResetVisitor();
    EXPECT_TRUE(edgeProp->fading);
    EXPECT_EQ(Vaxo::ArrayAt<VList<Game::EdgeProp*>*>(Game::EdgeProp::edgeLists, 2)->get_Count(), 0);
    // Without a material it still goes 2.3 s after its fade began.
    scene.StepFor(2.4);
    scene.Step();
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(prop));
}
// The main camera looking straight down at the arena, as the game's stage has it; the lists and
// edge points start empty, and the margin is small enough that every edge has a length.
class GameModesEdgeProps : public GameModesVisitor
{
protected:
    QuorlEngine::GameObject* camera = nullptr;
    float keptScale = 0.0f;

    void SetUp() override
    {
        GameModesVisitor::SetUp();
        Game::GameTuning::lowMemoryDevice = false;
        keptScale = Game::ScreenMetrics::scale;
        Game::ScreenMetrics::scale = 0.1f;
        camera = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8(Content::Objects::kMainCamera));
        camera->AddComponent<QuorlEngine::Camera>();
        camera->get_transform()->set_position({0.0f, 10.0f, 0.0f});
        camera->get_transform()->set_eulerAngles({90.0f, 0.0f, 0.0f});
        Game::EdgeProp::FadeOutAll();
        for (int32_t i = 0; i < 2 * Game::EdgeProp::kEdges; ++i)
            Vaxo::ArrayAt<QuorlEngine::Vector3>(Game::EdgeProp::edgePoints, i) = {};
    }
    void TearDown() override
    {
        Game::EdgeProp::FadeOutAll();
        QuorlEngine::Object::Destroy(camera);
        Game::ScreenMetrics::scale = keptScale;
        GameModesVisitor::TearDown();
    }
    QuorlEngine::Camera* Camera() { return camera->GetComponent<QuorlEngine::Camera>(); }
    static VList<Game::EdgeProp*>* Edge(int32_t edge) { return Vaxo::ArrayAt<VList<Game::EdgeProp*>*>(Game::EdgeProp::edgeLists, edge); }
    static QuorlEngine::Vector3 Point(int32_t index) { return Vaxo::ArrayAt<QuorlEngine::Vector3>(Game::EdgeProp::edgePoints, index); }
};

TEST_F(GameModesEdgeProps, SpawnPointsSpreadAlongEachEdgeLine)
{
    float nearest[Game::EdgeProp::kEdges] = {1.0f, 1.0f, 1.0f, 1.0f};
    float farthest[Game::EdgeProp::kEdges] = {};
    for (int i = 0; i < 40; ++i)
    {
        const Game::EdgeSpawn spawn = Game::EdgeProp::ChooseSpawn(Camera());
        ASSERT_FALSE(spawn.none);
        ASSERT_GE(spawn.edge, 0);
        ASSERT_LT(spawn.edge, Game::EdgeProp::kEdges);
        const QuorlEngine::Vector3 start = Point(2 * spawn.edge), line = Point(2 * spawn.edge + 1) - start;
        const QuorlEngine::Vector3 offset = spawn.position - start;
        const float along = QuorlEngine::Vector3::Dot(offset, line) / line.get_sqrMagnitude();
        EXPECT_LT((offset - line * along).get_magnitude(), 1e-3f) << "edge " << spawn.edge << " keeps to its line";
        nearest[spawn.edge] = std::min(nearest[spawn.edge], along);
        farthest[spawn.edge] = std::max(farthest[spawn.edge], along);
    }
    // Under a camera from above the side edges run along the world's depth: their points
    // spread along it like those of the top and the bottom.
    for (int32_t edge = 0; edge < Game::EdgeProp::kEdges; ++edge)
        EXPECT_GT(farthest[edge] - nearest[edge], 0.3f) << "edge " << edge;
}

TEST_F(GameModesEdgeProps, FourPropsFillAnEdgeAndTheEdgePointsAreTakenOnce)
{
    Game::EdgeProp::ChooseSpawn(Camera());
    const QuorlEngine::Vector3 topStart = Point(0);
    camera->get_transform()->set_position({5.0f, 10.0f, 0.0f});
    for (int32_t edge = 1; edge < Game::EdgeProp::kEdges; ++edge)
        for (int32_t i = 0; i < Game::EdgeProp::kPerEdge; ++i)
            Edge(edge)->Add(nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Game::EdgeProp::ChooseSpawn(Camera()).edge, 0) << "only the top has room";
    EXPECT_EQ(Point(0), topStart) << "the points of the first spawn stay";
    for (int32_t i = 0; i < Game::EdgeProp::kPerEdge; ++i)
        Edge(0)->Add(nullptr);
    EXPECT_TRUE(Game::EdgeProp::ChooseSpawn(Camera()).none);
}

TEST_F(GameModesEdgeProps, ALowMemoryDeviceSpawnsNothing)
{
    Game::GameTuning::lowMemoryDevice = true;
    Game::EdgeProp::Spawn();
    for (int32_t edge = 0; edge < Game::EdgeProp::kEdges; ++edge)
        EXPECT_EQ(Edge(edge)->get_Count(), 0);
    EXPECT_EQ(Point(0), QuorlEngine::Vector3 {}) << "nor takes the edge points";
}
}
}
