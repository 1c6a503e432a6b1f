#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Content/GameTexts.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Screens/NoticePanel.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"
#include "ThemesWorld.h"

// The notice card as the player draws it on the game's own bundle, with the generated fonts and
// the game's cameras: each page's text stands on its page, in lines that keep apart, and the page
// stands inside the card, clear of the card's dark rim.
namespace
{
using Game::BitmapFont;
using Game::NoticePanel;
using Game::QuadBatch;
using Game::QuadId;
using QuorlEngine::Vector3;
using themetests::Menu;
using themetests::StepFor;

// The card's rim is this share of its shorter side (the generator's outline of every frame).
constexpr float kCardRimShare = 0.035f;
// The card has slid in and the text has faded in.
constexpr double kSettleSeconds = 1.0;
// Rounding of the projection, in pixels.
constexpr float kPixelSlack = 0.01f;

// A rectangle of the screen in pixels, y up.
struct ScreenRect
{
    float left, right, bottom, top;

    bool Holds(const ScreenRect& inner) const
    {
        return inner.left >= left - kPixelSlack && inner.right <= right + kPixelSlack && inner.bottom >= bottom - kPixelSlack &&
               inner.top <= top + kPixelSlack;
    }
    ScreenRect Inset(float by) const { return {left + by, right - by, bottom + by, top - by}; }
};

std::string Show(const ScreenRect& r)
{
    return "x " + std::to_string(r.left) + ".." + std::to_string(r.right) + " y " + std::to_string(r.bottom) + ".." + std::to_string(r.top);
}

// Where the quad's four corners, as the batch's mesh holds them, land on its camera's screen.
ScreenRect OnScreen(QuadBatch* batch, QuadId quad)
{
    auto* camera = static_cast<QuorlEngine::Camera*>(batch->camera);
    QuorlEngine::Transform* mesh = batch->meshObject->get_transform();
    const int32_t slot = batch->Record(quad).slot;
    ScreenRect rect {1e9f, -1e9f, 1e9f, -1e9f};
    for (int32_t corner = 0; corner < 4; ++corner)
    {
        const Vector3 at = camera->WorldToScreenPoint(mesh->TransformPoint(Vaxo::ArrayAt<Vector3>(batch->vertices, 4 * slot + corner)));
        rect = {std::min(rect.left, at.x), std::max(rect.right, at.x), std::min(rect.bottom, at.y), std::max(rect.top, at.y)};
    }
    return rect;
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b)
{
    return {std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.bottom, b.bottom), std::max(a.top, b.top)};
}

// The glyph quads of the page text, line by line: the font adds a line's drawn glyphs before the
// next line's.
std::vector<std::vector<ScreenRect>> GlyphLines(NoticePanel* panel)
{
    BitmapFont* font = Game::GameState::modeFont;
    const Game::QuadRecord& text = font->quadBatch->Record(panel->textQuad);
    const std::u16string chars(Vaxo::StringChars(panel->pageText), static_cast<size_t>(panel->pageText->length));
    std::vector<std::vector<ScreenRect>> lines(1);
    int32_t child = 0;
    for (const char16_t c : chars)
    {
        if (c == u'\n')
            lines.emplace_back();
        else if (font->GlyphOf(c).width >= 1)
            lines.back().push_back(OnScreen(font->quadBatch, Vaxo::ArrayAt<int32_t>(text.children, child++)));
    }
    EXPECT_EQ(child, text.childCount) << "every glyph of the text was read";
    return lines;
}

void ExpectTextOnPage(NoticePanel* panel, QuadId page, const char* which)
{
    QuadBatch* card = Menu()->get_BatchC();
    const ScreenRect back = OnScreen(card, panel->backQuad);
    const ScreenRect plate = OnScreen(card, page);
    EXPECT_TRUE(back.Inset((back.top - back.bottom) * kCardRimShare).Holds(plate)) << which << ": page " << Show(plate) << ", card " << Show(back);
    const std::vector<std::vector<ScreenRect>> lines = GlyphLines(panel);
    ASSERT_GE(lines.size(), 2u) << which;
    std::vector<ScreenRect> bands;
    for (const std::vector<ScreenRect>& line : lines)
    {
        ASSERT_FALSE(line.empty()) << which;
        ScreenRect band = line.front();
        for (const ScreenRect& glyph : line)
        {
            EXPECT_TRUE(plate.Holds(glyph)) << which << ": glyph " << Show(glyph) << " off the page " << Show(plate);
            band = Union(band, glyph);
        }
        bands.push_back(band);
    }
    for (size_t i = 1; i < bands.size(); ++i)
        EXPECT_GE(bands[i - 1].bottom, bands[i].top - kPixelSlack) << which << ": line " << i << " " << Show(bands[i - 1]) << " reaches into line " << i + 1 << " "
                                                                   << Show(bands[i]);
}

TEST(GameNoticeCard, EachPagesTextStandsOnItsPageInLinesThatKeepApartAndThePageInsideTheCard)
{
    Menu()->EnterFirstRunScreen();
    auto* panel = static_cast<NoticePanel*>(Menu()->firstRunScreen);
    StepFor(kSettleSeconds);
    ASSERT_NE(panel->pageSprite, -1);
    ExpectTextOnPage(panel, panel->pageQuad, "first page");
    Game::MessageDispatcher::Send(4, Game::GameText<Game::NoticePageButtonText>());
    StepFor(kSettleSeconds);
    ASSERT_NE(panel->nextSprite, -1);
    ExpectTextOnPage(panel, panel->nextQuad, "second page");
}
}
