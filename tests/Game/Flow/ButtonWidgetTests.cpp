/*
 * Builds button widgets on a sprite layer and quad batch of the tests' own, lets time pass, and
 * reads the outcome from quad records, sprite records and the message journal. The first tests
 * cover what mode, style and kind choose while a button is built; the next ones cover showing,
 * touching, clicking and turning. A second fixture swaps in a font with capitals and digits, so
 * that real labels can be laid out round the rim and measured. Mode, batch and font are shared
 * through GameState, so they have to be in place before a button is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Flow/Widgets/RimLabels.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Screen.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "WidgetWorld.h"
#include "tests/Game/Sprites/FixtureFont.h"
#include "tests/Game/Sprites/GlyphBoxes.h"

namespace
{
using Game::ButtonWidget;
using Game::GameState;
using Game::QuadBatch;
using Game::SpriteLayer;
using namespace widgettests::touch;

void ReportScreen(int width, int height)
{
    scriptworld::ReportLandscapeScreen(width, height);
    flowtests::StepFrame();
}

class ButtonWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game state's class set-up first, so it does not replace what the test puts there.
        Vaxo::Static<&GameState::mode>() = 0;
        m_Batch = QuadBatch::New(nullptr, nullptr, 8, 64, 2560, 2560, false, true);
        m_Batch->SetFlat(true);
        // A button takes its three rosette quads from this batch and its labels from the batch of
        // uiFont, so a quad id has meaning only together with the batch it came from.
        GameState::backdropBatch = m_Batch;
        GameState::uiFont = fixturefont::FontOf(fixturefont::kGlyphFile, 3000);
        GameState::uiFont->quadBatch->SetFlat(true);
        // Frame n of the table starts at x = n, so a quad tells which entry it was made from.
        for (int entry = 40; entry < 72; ++entry)
            Game::FrameTable::SetFrame(entry, Game::QuadFrame::Of(entry, 0, 8, 8));
        m_Layer = widgettests::NewLayer(16);
        widgettests::RecordChannel(3);
        widgettests::RecordChannel(4);
        widgettests::RecordChannel(5);
    }
    void TearDown() override
    {
        // The mode is shared state that steers how a button is built, so a mode left over from one
        // test would change the colours and labels of the next.
        GameState::mode = 0;
        flowtests::ResetWorld();
    }

    ButtonWidget* NewButton(int kind, int style)
    {
        ButtonWidget* button = ButtonWidget::New(nullptr, m_Layer, kind, style);
        flowtests::Keep(button);
        return button;
    }
    float Scale(ButtonWidget* button) { return m_Layer->Record(button->spriteId).scale; }
    // A negative id means that the quad was not made and gives -1. Otherwise the frame's x is the
    // table entry, as set-up arranged: a quad made from entry 43 has its frame at x = 43. This
    // holds for the entries 40 to 71 only.
    int EntryOf(int32_t quad) { return quad < 0 ? -1 : m_Batch->Record(quad).frame.x; }
    void Run(float seconds) { widgettests::UpdateLayerFor(m_Layer, seconds); }

    QuadBatch* m_Batch;
    SpriteLayer* m_Layer;
};

TEST_F(ButtonWidgetTest, TheRosetteTakesTheColoursOfTheFirstRowThatHolds)
{
    struct Row
    {
        // The order here is mode, style, kind, while NewButton takes the kind first and the style
        // second.
        int mode, style, kind;
        std::vector<int> entries;   // outer, middle, inner
    };
    // Mode 13 with kind 1 gives 43, 70, 71 under style 1 and style 3 alike, so that pair outranks
    // the style. Mode 13 with style 2 gives 48, 44, 40 for kind 5 but 47, 46, 45 for kind 2. Style
    // 4 in mode 0 matches nothing and gets no quads, hence three times -1.
    const Row rows[] = {
        {5, 1, 2, {63, 62, 61}},  {11, 1, 2, {67, 66, 61}}, {12, 1, 2, {43, 69, 41}}, {13, 1, 1, {43, 70, 71}},
        {13, 2, 5, {48, 44, 40}}, {0, 3, 5, {48, 44, 40}},  {0, 3, 2, {51, 50, 49}},  {13, 2, 2, {47, 46, 45}},
        {0, 1, 2, {43, 42, 41}},  {15, 1, 5, {43, 42, 41}}, {13, 3, 1, {43, 70, 71}}, {0, 4, 2, {-1, -1, -1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " style " << row.style << " kind " << row.kind);
        // The mode is not an argument of the button but is read while the button is built, so it
        // has to be set first.
        GameState::mode = row.mode;
        ButtonWidget* button = NewButton(row.kind, row.style);
        EXPECT_EQ((std::vector<int> {EntryOf(button->outerQuad), EntryOf(button->middleQuad), EntryOf(button->innerQuad)}), row.entries);
        EXPECT_EQ(button->style, row.style);
        EXPECT_EQ(Scale(button), 0.0f) << "built hidden";
    }
}

TEST_F(ButtonWidgetTest, TheLabelsFollowTheKindAndTheMode)
{
    struct Row
    {
        int mode, kind;
        bool secondary;
    };
    // Kinds 1, 2 and 3 have a second label in the modes tried here. Kind 5 has one in mode 15 but
    // not in mode 0, and kinds 0 and 4 have none.
    const Row rows[] = {{0, 0, false}, {13, 0, false}, {0, 1, true}, {13, 1, true}, {5, 1, true}, {0, 2, true},
                        {0, 3, true},  {0, 5, false},  {15, 5, true}, {0, 4, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " kind " << row.kind);
        GameState::mode = row.mode;
        ButtonWidget* button = NewButton(row.kind, 2);
        // Kind 4 is the one kind without a first label; a label that was not made has a negative
        // id.
        EXPECT_EQ(button->primaryLabel >= 0, row.kind != 4);
        EXPECT_EQ(button->secondaryLabel >= 0, row.secondary);
        EXPECT_EQ(m_Batch->IsHidden(button->innerQuad), row.kind == 0) << "kind 0 hides the inner quad";
        // The hidden root of each batch, the three quads and the attached labels.
        EXPECT_EQ(m_Layer->Record(button->spriteId).quadCount, row.kind == 4 ? 1 : 2);
    }
}

TEST_F(ButtonWidgetTest, ShownItSpringsToNineTenthsAndTakesTouchesOfItsRadiusAfterEveryCycle)
{
    // Screen size and scale outlive the test, so they are put back at its end. The checks in the
    // loop are EXPECTs, which carry on after a failure; an ASSERT would return early and skip the
    // restore.
    const int width = QuorlEngine::Screen::get_width(), height = QuorlEngine::Screen::get_height();
    const float savedScale = Game::ScreenMetrics::scale;
    // The factor is the width over 1024, so at 1536 the expected touch radius is one and a half
    // times kTouchRadius.
    for (const auto& [screenWidth, factor] : {std::pair {1024, 1.0f}, std::pair {1536, 1.5f}})
    {
        SCOPED_TRACE(screenWidth);
        ReportScreen(screenWidth, 768);
        Game::ScreenMetrics::scale = factor;
        ButtonWidget* button = NewButton(2, 1);
        EXPECT_EQ(m_Layer->Record(button->spriteId).touchRadius, 0.0f) << "no touches while hidden";
        // Several cycles show that the radius is worked out afresh each time. If it were scaled
        // again from its last value, the second showing at factor 1.5 would give 2.25 times
        // kTouchRadius.
        for (int cycle = 0; cycle < 3; ++cycle)
        {
            button->Show();
            // The extra step carries the run past the end of the one-second tween, so the scale is
            // read at its final value and not a rounding error short of it. The hiding below does
            // the same with its 0.35 seconds.
            Run(1.0f + widgettests::kTweenStep);
            EXPECT_FLOAT_EQ(Scale(button), 0.9f);
            EXPECT_FLOAT_EQ(m_Layer->Record(button->spriteId).touchRadius, ButtonWidget::kTouchRadius * factor) << "cycle " << cycle;
            button->Hide();
            Run(0.35f + widgettests::kTweenStep);
            EXPECT_FLOAT_EQ(Scale(button), 0.0f);
            EXPECT_EQ(m_Layer->Record(button->spriteId).touchRadius, 0.0f);
        }
    }
    ReportScreen(width, height);
    Game::ScreenMetrics::scale = savedScale;
}

TEST_F(ButtonWidgetTest, ATapOnItClicksOnceOnFourThenFive)
{
    ButtonWidget* button = NewButton(2, 2);
    button->Show();
    Run(1.05f);
    // The second tap falls on a button that is already clicked and adds nothing: the journal holds
    // one message on channel 4 and one on channel 5, not two of each.
    for (int tap = 0; tap < 2; ++tap)
    {
        button->OnTouch(kPress, true, 0);
        button->OnTouch(kReleaseInside, true, 0);
    }
    EXPECT_TRUE(button->isClicked);
    EXPECT_EQ(flowtests::Journal(), (std::vector<std::string> {"4: ch=4 ButtonClickText int=-1 float=-1 v=(0,0,0)",
                                                                "5: ch=5 ButtonClickText int=-1 float=-1 v=(0,0,0)"}));
    button->Hide();
    button->Show();
    // No new press is needed, because the second argument already says that the touch began on the
    // button. The two messages of this click bring the count from 2 to 4.
    button->OnTouch(kReleaseInside, true, 0);
    EXPECT_EQ(widgettests::CountInJournal("ButtonClickText"), 4) << "hidden and shown again, it clicks again";
}

TEST_F(ButtonWidgetTest, ATouchThatDidNotBeginOnItOrThatLeftItSendsNothing)
{
    ButtonWidget* button = NewButton(1, 2);
    button->Show();
    Run(1.05f);
    // With false as its second argument the touch began elsewhere, so even a release inside the
    // button does not count as a click.
    button->OnTouch(kReleaseInside, false, 0);
    EXPECT_TRUE(flowtests::Journal().empty()) << "began off it, ended on it";

    button->OnTouch(kPress, true, 0);
    Run(0.3f);
    // The press swells the button by a tenth of its shown scale: 0.9 times 1.1 is 0.99.
    EXPECT_NEAR(Scale(button), 0.99f, 1e-5) << "swollen";
    button->OnTouch(kExit, true, 0);
    Run(0.3f);
    EXPECT_NEAR(Scale(button), 0.9f, 1e-5) << "settled";
    // The touch began on the button but is let go outside it, which ends it without a click.
    button->OnTouch(kReleaseOutside, true, 0);
    EXPECT_TRUE(flowtests::Journal().empty());
    EXPECT_FALSE(button->isClicked);
}

TEST_F(ButtonWidgetTest, TheResultsButtonOfModeFifteenSendsTheMarkerTextAFifthOfASecondLater)
{
    GameState::mode = 15;
    ButtonWidget* button = NewButton(5, 2);
    button->Show();
    // Clicks directly, without a touch. In mode 15 a button of kind 5 sends its messages later, so
    // the journal is still empty right after the call.
    button->Click();
    EXPECT_TRUE(flowtests::Journal().empty()) << "nothing at once";
    // Stops as soon as the three messages are there; the limit of 30 frames ends the loop if they
    // do not come. The order checked afterwards is channel 4, 5, then 3.
    for (int frame = 0; frame < 30 && flowtests::Journal().size() < 3; ++frame)
        flowtests::StepFrame();
    EXPECT_EQ(flowtests::Journal(), (std::vector<std::string> {"4: ch=4 ArrowMarkerText int=1 float=-1 v=(0,0,0)",
                                                                "5: ch=5 ArrowMarkerText int=1 float=-1 v=(0,0,0)",
                                                                "3: ch=3 ArrowMarkerText int=1 float=-1 v=(0,0,0)"}));
}

TEST_F(ButtonWidgetTest, ItTurnsByTheSameStepEveryUpdateWhateverTheFrameTime)
{
    std::vector<float> angles;
    for (double frameSeconds : {1.0 / 30.0, 1.0 / 60.0})
    {
        ButtonWidget* button = NewButton(2, 2);
        // The button is not shown in this test and turns all the same. Sixty updates take the
        // outer quad to -30, half a degree each, and the inner one to -12, a fifth of a degree
        // each; the label keeps pace with the outer quad.
        for (int frame = 0; frame < 60; ++frame)
        {
            flowtests::StepFrame(frameSeconds);
            m_Layer->Update();
        }
        angles.push_back(m_Batch->Record(button->outerQuad).angle);
        EXPECT_NEAR(m_Batch->Record(button->outerQuad).angle, -30.0f, 1e-3);
        EXPECT_NEAR(m_Batch->Record(button->innerQuad).angle, -12.0f, 1e-3);
        EXPECT_NEAR(GameState::uiFont->quadBatch->Record(button->primaryLabel).angle, -30.0f, 1e-3);
    }
    // Exact equality is right here: both runs add the same step the same number of times, so even
    // the rounding agrees. Any share of the frame time in the step would make them differ.
    EXPECT_EQ(angles[0], angles[1]);
}

TEST_F(ButtonWidgetTest, AClickedContinueButtonSpinsFasterEveryFrame)
{
    ButtonWidget* button = NewButton(0, 2);
    button->Show();
    button->Click();
    float previousAngle = m_Batch->Record(button->outerQuad).angle;
    float previousStep = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
    {
        flowtests::StepFrame();
        m_Layer->Update();
        const float angle = m_Batch->Record(button->outerQuad).angle;
        // The angle falls as the button turns, so old minus new gives a positive step.
        const float step = previousAngle - angle;
        EXPECT_GT(step, previousStep) << "frame " << frame;
        // Half a degree is the step of a button that has not been clicked, so the spin has to
        // exceed it from the first frame on.
        EXPECT_GT(step, 0.5f);
        previousAngle = angle;
        previousStep = step;
    }
}

// A font shaped like the game's: every capital, digit and the space, each glyph a little wider
// than its advance (the drawn outline), as the game's own glyph files are.
std::string LetterGlyphFile()
{
    std::string file = "common lineHeight=24 base=18 scaleW=1024 scaleH=32\n";
    std::string codes = " 0123456789";
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        codes += letter;
    // Each character gets 14 units of the sheet, the space included: 37 characters take 518 of the
    // 1024 units, so one row is enough.
    int x = 0;
    for (char code : codes)
    {
        // The space has nothing to draw but still advances by 12. A letter's box of 14, offset by
        // -1, reaches one unit past its advance on both sides.
        const int width = code == ' ' ? 0 : 14;
        file += "char id=" + std::to_string(static_cast<int>(code)) + " x=" + std::to_string(x) + " y=0 width=" + std::to_string(width) +
                " height=18 xoffset=-1 yoffset=3 xadvance=12\n";
        x += 14;
    }
    return file;
}

class ButtonWidgetRimTest : public ButtonWidgetTest
{
protected:
    void SetUp() override
    {
        // The base set-up installs a font of its own, so it has to run before the replacement
        // below; the other way round it would overwrite the letter font.
        ButtonWidgetTest::SetUp();
        GameState::uiFont = fixturefont::FontOf(LetterGlyphFile(), 3000);
    }
};

// The glyphs of a label as drawn, each line of a label with the label's copies.
std::vector<fixturefont::GlyphBox> LabelBoxes(QuadBatch* batch, const ButtonWidget* button)
{
    std::vector<fixturefont::GlyphBox> boxes = fixturefont::GlyphBoxes(batch, button->primaryLabel);
    // A button with one label passes a negative id here. RESULTS is expected to give 7 x 5 = 35
    // boxes, which holds only if that id adds none.
    const std::vector<fixturefont::GlyphBox> second = fixturefont::GlyphBoxes(batch, button->secondaryLabel);
    boxes.insert(boxes.end(), second.begin(), second.end());
    return boxes;
}

// Five copies of two labels interleaved round the rim leave 36 degrees to a label: a few words
// on one line would shrink past reading there. Every copy is kept, the labels break into lines
// across the rim, no glyph touches another and every glyph stays on the rosette's rings.
TEST_F(ButtonWidgetRimTest, EveryCopyOfTheRimLabelsKeepsClearOfTheOthersOnTheRings)
{
    struct Row
    {
        int mode, kind;
        size_t letters;        // drawn glyphs of one copy of each label
        size_t copies;         // copies of each label
    };
    // Spaces are not drawn and not counted: TAP TO START has 10 letters and KNOCK THEM OUT has 12,
    // so five copies of both give 22 x 5 = 110 boxes.
    const Row rows[] = {
        {0, 1, 10 + 12, 5},    // TAP TO START / KNOCK THEM OUT
        {13, 1, 15 + 10, 5},   // LAST ONE STANDING / 9 LIVES EACH
        {11, 1, 10 + 15, 5},   // TAP TO START / CHASE THE VISITOR
        {0, 2, 8 + 7, 5},      // NEXT GAME / GAME TWO
        {0, 3, 8 + 9, 5},      // NEXT GAME / FINAL GAME
        {15, 5, 10 + 9, 5},    // WELL PLAYED / PLAY AGAIN
        {0, 5, 7, 5},          // RESULTS, alone
        {0, 0, 8, 1},          // CONTINUE, once
    };
    QuadBatch* batch = GameState::uiFont->quadBatch;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " kind " << row.kind);
        GameState::mode = row.mode;
        // The rows share the font's batch, but the boxes are gathered from this button's labels
        // alone, so buttons of earlier rows do not enter the count.
        const std::vector<fixturefont::GlyphBox> boxes = LabelBoxes(batch, NewButton(row.kind, 1));
        EXPECT_EQ(boxes.size(), row.letters * row.copies);
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            // Box positions are relative to the centre of the rosette, so this is the radius at
            // which the glyph's middle sits. Half a glyph height inwards and outwards then has to
            // stay within the band.
            const float distance = std::hypot(boxes[i].x, boxes[i].y);
            EXPECT_GE(distance - boxes[i].halfHeight, ButtonWidget::kLabelBandInner - 1e-2f) << "glyph " << i;
            EXPECT_LE(distance + boxes[i].halfHeight, ButtonWidget::kLabelBandOuter + 1e-2f) << "glyph " << i;
            // 18 is the glyph height in the letter font. Labels may shrink below kLabelScale to
            // fit but may not grow beyond it.
            EXPECT_LE(boxes[i].halfHeight * 2.0f, 18.0f * ButtonWidget::kLabelScale + 1e-3f);
            // Starting at i + 1 compares each pair once, 5995 pairs for 110 glyphs. The ASSERT
            // ends the test at the first overlap instead of reporting a great many.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                ASSERT_FALSE(fixturefont::GlyphsOverlap(boxes[i], boxes[j])) << "glyphs " << i << " and " << j << " of " << boxes.size();
        }
    }
}

TEST_F(ButtonWidgetRimTest, TheRimLayoutBreaksLabelsIntoTheFewestLinesThatTakeTheLargestGlyphs)
{
    Game::BitmapFont* font = GameState::uiFont;
    const float scale = ButtonWidget::kLabelScale;
    const Game::RimBand band {ButtonWidget::kLabelBandInner, ButtonWidget::kLabelBandOuter};
    struct Row
    {
        const char* first;
        const char* second;
        const char* firstLines;    // as laid out, "|" for a line break
        const char* secondLines;
        bool shrunk;
    };
    const Row rows[] = {
        {"AB", "CD", "AB", "CD", false},                                   // short words fit whole
        {"ABCDE", nullptr, "ABCDE", nullptr, false},                       // one label: a fifth of the rim each
        {"ABCD EFGH IJKL", "AB", "ABCD|EFGH|IJKL", "AB", false},           // three short lines fit, two long ones do not
        {"AB CD", "ABCDEF GHIJKL MNOPQR", "AB CD", "ABCDEF|GHIJKL|MNOPQR", true},  // the short label stays on one line
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", nullptr, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", nullptr, true},  // one word cannot break
    };
    // Makes a laid-out text comparable with the table: line breaks become "|", and a missing label
    // becomes "(none)", the same word the check uses for a null entry.
    const auto lines = [](VString* text) {
        if (text == nullptr)
            return std::string("(none)");
        std::string utf8 = Vaxo::StringToUtf8(text);
        for (char& c : utf8)
            c = c == '\n' ? '|' : c;
        return utf8;
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.first);
        const Game::RimLabel first {fixturefont::Text(row.first), 0, true, 4};
        const Game::RimLabel second {row.second == nullptr ? nullptr : fixturefont::Text(row.second), 0, true, 4};
        const Game::RimLayout layout = Game::FitAroundRim(font, first, second, scale, band);
        EXPECT_EQ(lines(layout.first), row.firstLines);
        EXPECT_EQ(lines(layout.second), row.secondLines == nullptr ? "(none)" : row.secondLines);
        // Only whether the scale fell is checked, not by how much. A word of 26 letters has no
        // place to break, so shrinking is the one way left to fit it.
        EXPECT_EQ(layout.scale < scale, row.shrunk);
        // Each line ends a space before the next label's copy, and its glyphs stay in the band.
        const float share = 360.0f / (row.second == nullptr ? 5.0f : 10.0f);
        const std::pair<VString*, float> laid[] = {{layout.first, layout.firstRadius}, {layout.second, layout.secondRadius}};
        for (const auto& [text, radius] : laid)
        {
            if (text == nullptr)
                continue;
            std::string spaced;
            // Adds a space before each break, and the call below adds one at the end:
            // "ABCD|EFGH|IJKL" is measured with a space after each of its three lines. The arc
            // therefore includes the gap to the next copy.
            for (char c : Vaxo::StringToUtf8(text))
                spaced += c == '\n' ? std::string(" \n") : std::string(1, c);
            EXPECT_LE(font->CircularTextArc(fixturefont::Text((spaced + " ").c_str()), true, layout.scale, radius), share + 1e-3f);
            const Game::BitmapFont::CircleReach reach = font->CircularTextReach(text, true, layout.scale, radius);
            EXPECT_GE(reach.nearest, band.inner - 1e-2f);
            EXPECT_LE(reach.farthest, band.outer + 1e-2f);
            // Equal margins on both sides mean that the text sits in the middle of the band,
            // whatever its number of lines.
            EXPECT_NEAR(reach.nearest - band.inner, band.outer - reach.farthest, 1e-2f);
        }
    }
}
}
