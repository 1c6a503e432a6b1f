#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Game/Characters/PlayerPanel.h"
#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "ScriptingAPI/Vectors.h"

// What the player panel's tests share: a panel of a slot on a sprite layer of its own, a flat
// batch whose frame n starts at x = n (so a quad tells which frame it shows), the fixture font, a
// 960 x 640 virtual screen, four stand-in players in the game state's slots, and the bus's
// channels 4, 8 and 11 recorded. Tweens step a fixed widgettests::kTweenStep each update.
namespace paneltests
{
class PanelTest : public ::testing::Test
{
protected:
    static constexpr float kWidth = 960.0f;
    static constexpr float kHeight = 640.0f;

    void SetUp() override;
    void TearDown() override;

    Game::PlayerPanel* NewPanel(int32_t slot);
    // Updates the layer, the batch and the font's batch until their tweens have run the seconds.
    void Run(float seconds);
    // Steps frames of the bus's clock until the seconds have passed.
    static void StepSeconds(float seconds);
    // Steps frames until the condition holds, at most the seconds; the seconds it took (the
    // limit and a failure when it never held).
    static float SecondsUntil(const std::function<bool()>& condition, float maxSeconds);
    static constexpr float kFrame = 1.0f / 60.0f;

    QuorlEngine::Vector3 OffsetOf(int32_t quad) { return m_Batch->Record(quad).offset; }
    int32_t FrameOf(int32_t quad) { return m_Batch->Record(quad).frame.x; }
    bool Shown(int32_t quad) { return !m_Batch->IsHidden(quad); }
    Game::SpriteRecord& Sprite(Game::PlayerPanel* panel) { return m_Layer->Record(panel->spriteId); }
    // The panel's button-sector look: true when highlighted (sectorBAlt and the highlight shown).
    bool SectorHighlighted(Game::PlayerPanel* panel);

    Game::QuadBatch* m_Batch = nullptr;
    Game::BitmapFont* m_Font = nullptr;
    Game::SpriteLayer* m_Layer = nullptr;
    // The panels made, whose bus registrations (theirs and their computer players') go at the end.
    std::vector<Game::PlayerPanel*> m_Panels;
};

void ExpectNear(QuorlEngine::Vector3 actual, QuorlEngine::Vector3 expected, const char* what);
}
