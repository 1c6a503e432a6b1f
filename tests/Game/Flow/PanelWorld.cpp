/*
 * Builds the world the panel tests run in and gives them two ways to let time pass. SetUp fills
 * static state (screen metrics, frame table, players, game clock) as well as the fixture's own
 * batch, font and layer, so it must run before NewPanel, which builds on all of them. Run advances
 * the tweens, while StepSeconds and SecondsUntil advance the bus's frames, so a test picks the one
 * its effect depends on.
 */
#include "PanelWorld.h"

#include "FlowTestWorld.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "TestSupport/StandInPlayer.h"
#include "WidgetWorld.h"
#include "tests/Game/Sprites/FixtureFont.h"

namespace paneltests
{
using Game::GameState;
using Game::ScreenMetrics;

void PanelTest::SetUp()
{
    ScreenMetrics::virtualWidth = kWidth;
    ScreenMetrics::virtualHeight = kHeight;
    ScreenMetrics::buttonBaseScale = 1.0f;
    for (int32_t entry = 0; entry < 16; ++entry)
        Game::FrameTable::SetFrame(entry, Game::QuadFrame::Of(entry, 0, 8, 8));
    m_Batch = Game::QuadBatch::New(nullptr, nullptr, 8, 1200, 2048, 2048, false, true);
    m_Batch->SetFlat(true);
    m_Batch->tweenPool->useFixedStep = true;
    m_Batch->tweenPool->fixedStep = widgettests::kTweenStep;
    flowtests::Keep(m_Batch);
    m_Font = fixturefont::FontOf(fixturefont::kGlyphFile, 1200);
    m_Font->quadBatch->tweenPool->useFixedStep = true;
    m_Font->quadBatch->tweenPool->fixedStep = widgettests::kTweenStep;
    flowtests::Keep(m_Font);
    m_Layer = widgettests::NewLayer(64);
    GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(4);
    for (int32_t slot = 0; slot < 4; ++slot)
        Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot) = Vaxo::AsInterface<Game::ICharacter>(standin::StandInPlayer::New(slot));
    GameState::elapsedTime = 0.0f;
    for (int32_t channel : {4, 8, 11})
        widgettests::RecordChannel(channel);
}

void PanelTest::TearDown()
{
    for (Game::PlayerPanel* panel : m_Panels)
    {
        Game::MessageDispatcher::RemoveListener(panel);
        Game::MessageDispatcher::RemoveListener(panel->autoPlayer);
    }
    GameState::players = nullptr;
    flowtests::ResetWorld();
}

Game::PlayerPanel* PanelTest::NewPanel(int32_t slot)
{
    // A slot outside 0 to 3 borrows player 0, but the panel still gets the number as given:
    // NewPanel(7) makes a panel of slot 7.
    Game::ICharacter* player = Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot < 0 || slot > 3 ? 0 : slot);
    Game::PlayerPanel* panel = Game::PlayerPanel::New(nullptr, player, m_Layer, -1, m_Batch, m_Font, slot, 0.0f, 0.4f, 1.0f, 1.0f);
    flowtests::Keep(panel);
    m_Panels.push_back(panel);
    return panel;
}

void PanelTest::Run(float seconds)
{
    // The bound stops half a step early so that rounding in the summed float cannot add or drop an
    // update: ten steps' worth of seconds gives ten updates, and zero gives none.
    for (float run = 0.0f; run < seconds - widgettests::kTweenStep / 2; run += widgettests::kTweenStep)
    {
        m_Layer->Update();
        m_Batch->UpdateMesh();
        m_Font->Update();
    }
}

void PanelTest::StepSeconds(float seconds)
{
    const int frames = static_cast<int>(seconds / flowtests::kFrameSeconds + 0.5);
    flowtests::StepFrames(frames);
}

float PanelTest::SecondsUntil(const std::function<bool()>& condition, float maxSeconds)
{
    int frames = 0;
    const int limit = static_cast<int>(maxSeconds / flowtests::kFrameSeconds + 0.5);
    // A condition that already holds returns 0 without a step. It is evaluated again after the
    // loop, so it must have no side effects.
    while (!condition() && frames < limit)
    {
        flowtests::StepFrame();
        ++frames;
    }
    EXPECT_TRUE(condition()) << "within " << maxSeconds << " s";
    return static_cast<float>(frames * flowtests::kFrameSeconds);
}

bool PanelTest::SectorHighlighted(Game::PlayerPanel* panel)
{
    // Each look needs both of its quads. A half-switched sector, with one quad of each pair shown,
    // makes both flags false and fails the check below.
    const bool highlighted = Shown(panel->sectorBHighlight) && Shown(panel->sectorBAlt);
    const bool normal = Shown(panel->sectorBButton) && Shown(panel->sectorB);
    EXPECT_NE(highlighted, normal) << "one look at a time";
    return highlighted;
}

void ExpectNear(QuorlEngine::Vector3 actual, QuorlEngine::Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}
}
