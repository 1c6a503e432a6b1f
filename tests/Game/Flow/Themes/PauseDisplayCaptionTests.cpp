#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Game/Core/GameState.h"
#include "Game/Modes/Common/PauseDisplays.h"
#include "Game/Screens/CaptionButton.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ThemesWorld.h"

// The round pause buttons of a game's lead-in and its time displays, in the game's own font: the
// straight caption in the middle (the lead-in's own caption, or the seconds left) stays clear of
// the round's name set round the rim, whichever round it is.
namespace
{
using Game::BitmapFont;
using Game::CaptionButton;
using Game::GameState;
using Game::QuadBatch;
using Game::QuadId;
using QuorlEngine::Vector3;

using Corners = std::array<Vector3, 4>;

// The glyph quads of a text as the font's mesh holds them: rotated glyphs round the rim too.
std::vector<Corners> GlyphsOf(BitmapFont* font, QuadId text)
{
    QuadBatch* batch = font->quadBatch;
    const Game::QuadRecord& record = batch->Record(text);
    std::vector<Corners> glyphs;
    for (int32_t i = 0; i < record.childCount; ++i)
    {
        const int32_t slot = batch->Record(Vaxo::ArrayAt<int32_t>(record.children, i)).slot;
        Corners corners;
        for (int32_t k = 0; k < 4; ++k)
            corners[static_cast<size_t>(k)] = Vaxo::ArrayAt<Vector3>(batch->vertices, 4 * slot + k);
        glyphs.push_back(corners);
    }
    return glyphs;
}

// Whether the quads' projections onto one of the edge normals of `a` leave a gap.
bool SeparatedAlongAnEdgeOf(const Corners& a, const Corners& b)
{
    for (size_t k = 0; k < 4; ++k)
    {
        const Vector3& from = a[k];
        const Vector3& to = a[(k + 1) % 4];
        const float nx = -(to.y - from.y), ny = to.x - from.x;
        float aLow = 1e9f, aHigh = -1e9f, bLow = 1e9f, bHigh = -1e9f;
        for (size_t i = 0; i < 4; ++i)
        {
            const float pa = a[i].x * nx + a[i].y * ny, pb = b[i].x * nx + b[i].y * ny;
            aLow = std::min(aLow, pa);
            aHigh = std::max(aHigh, pa);
            bLow = std::min(bLow, pb);
            bHigh = std::max(bHigh, pb);
        }
        if (aHigh <= bLow || bHigh <= aLow)
            return true;
    }
    return false;
}

bool Overlap(const Corners& a, const Corners& b) { return !SeparatedAlongAnEdgeOf(a, b) && !SeparatedAlongAnEdgeOf(b, a); }

int CrossingGlyphs(BitmapFont* font, QuadId caption, QuadId circle)
{
    int crossings = 0;
    for (const Corners& straight : GlyphsOf(font, caption))
        for (const Corners& round : GlyphsOf(font, circle))
            crossings += Overlap(straight, round) ? 1 : 0;
    return crossings;
}

TEST(GamePauseDisplay, ItsMiddleCaptionStaysClearOfTheRoundsNameRoundTheRimInEveryRound)
{
    const int32_t savedMode = GameState::mode, savedRound = GameState::round;
    struct Round
    {
        int32_t mode, round;
    };
    // Rounds one, two and the final one, and mode 13's single round.
    const Round rounds[] = {{1, 1}, {1, 2}, {1, 3}, {13, 1}};
    // The time displays show the seconds left, from a long round's down to the last.
    const char* const timesLeft[] = {"180", "88", "0"};
    for (const Round& round : rounds)
    {
        GameState::mode = round.mode;
        GameState::round = round.round;
        CaptionButton* display = Game::NewPauseDisplay();
        themetests::StepFrames(1);
        BitmapFont* font = display->font;
        ASSERT_FALSE(GlyphsOf(font, display->circleText).empty()) << "mode " << round.mode << " round " << round.round;
        EXPECT_EQ(CrossingGlyphs(font, display->captionText, display->circleText), 0) << "the lead-in's caption, mode " << round.mode << " round " << round.round;
        for (const char* time : timesLeft)
        {
            display->SetCaption(themetests::Text(time));
            themetests::StepFrames(1);
            EXPECT_EQ(CrossingGlyphs(font, display->captionText, display->circleText), 0) << time << " s left, mode " << round.mode << " round " << round.round;
        }
        Game::FreePauseDisplay(display);
    }
    GameState::mode = savedMode;
    GameState::round = savedRound;
}
}
