/*
 * Drives a message ticker by hand and reads its queue and glyph quads back. A message is queued
 * with Enqueue, the first Update after that shows it, and later Updates spend its 1.5 s until
 * pending drops. Update takes its time from the game clock, so each test steps one player frame
 * first to fix the delta at 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FixtureFont.h"
#include "Game/Sprites/MessageTicker.h"
#include "ScriptingAPI/Time.h"
#include "TestSupport/GameScriptWorld.h"

namespace
{
using Game::MessageTicker;
using Game::QuadRecord;
using fixturefont::FontOf;
using fixturefont::kGlyphFile;
using fixturefont::Text;

MessageTicker* NewTicker() { return MessageTicker::NewOnFont(FontOf(kGlyphFile), 4, 4, 0, 0, 1); }

// Follows the text quad to the first of its child quads. Call it only once an Update has shown a
// message, since before that there may be no child to read.
const QuadRecord& FirstGlyph(MessageTicker* ticker)
{
    const QuadRecord& text = ticker->font->quadBatch->Record(ticker->textQuad);
    return ticker->font->quadBatch->Record(Vaxo::ArrayAt<int32_t>(text.children, 0));
}

TEST(GameTickerTest, TheThirtyFirstWaitingMessageIsDroppedAndTheRingWraps)
{
    MessageTicker* ticker = NewTicker();
    for (int i = 0; i < 31; ++i)
        ticker->Enqueue(Text("A"));
    EXPECT_EQ(ticker->pending, 30);
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    // A lone message needs 1.5 / (1.2 / 60) = 75 Updates, so 30 at that pace would take about
    // 2250. The bound of 2000 therefore also relies on a longer queue running faster.
    for (int frame = 0; frame < 2000 && ticker->pending > 0; ++frame)
        ticker->Update();
    EXPECT_EQ(ticker->pending, 0);
    EXPECT_EQ(ticker->head, 0);
    ticker->Enqueue(Text("B"));
    EXPECT_EQ(ticker->pending, 1);
    ticker->Update();
    // One child, not more: the glyphs of the earlier messages do not pile up under the text quad.
    EXPECT_EQ(ticker->font->quadBatch->Record(ticker->textQuad).childCount, 1);
}

TEST(GameTickerTest, AMessageStaysOpaqueThenFadesOutAndIsHidden)
{
    MessageTicker* ticker = NewTicker();
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    const float step = QuorlEngine::Time::get_deltaTime() * 1.2f;
    ticker->Enqueue(Text("AB"));
    ticker->Update();
    // This refers to the live record, so the loop reads the new alpha through it after each
    // Update.
    const QuadRecord& glyph = FirstGlyph(ticker);
    EXPECT_FLOAT_EQ(glyph.color.g, 1.0f);
    EXPECT_FLOAT_EQ(glyph.color.r, 0.2f);
    float timeLeft = 1.5f;
    float lastAlpha = 1.0f;
    while (ticker->pending > 0)
    {
        ticker->Update();
        const float alphaShown = glyph.color.a;
        if (timeLeft >= 0.3f)
            EXPECT_FLOAT_EQ(alphaShown, 1.0f) << timeLeft;
        else
            EXPECT_NEAR(alphaShown, timeLeft / 0.3f, 1e-4f);
        EXPECT_LE(alphaShown, lastAlpha);
        lastAlpha = alphaShown;
        // Subtracted after the check because an Update draws with the time left before it spends
        // its own step.
        timeLeft -= step;
    }
    // The step is 0.02 s, so the last alpha drawn is at most about 0.02 / 0.3 = 0.067.
    EXPECT_LT(lastAlpha, 0.1f);
    EXPECT_TRUE(glyph.hidden);
}

TEST(GameTickerTest, FiveQueuedMessagesRunTheShownOneFaster)
{
    MessageTicker* ticker = NewTicker();
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    for (int i = 0; i < 5; ++i)
        ticker->Enqueue(Text("A"));
    ticker->Update();
    ticker->Update();
    // Two Updates spend only one step, because the first one just shows the message.
    const float spent = 1.5f - Vaxo::ArrayAt<Game::TickerEntry>(ticker->entries, 0).timeLeft;
    EXPECT_NEAR(spent / QuorlEngine::Time::get_deltaTime(), std::pow(1.2f, 5.0f), 1e-3f);
}
}
