/*
 * Takes an info popup through showing, touches, the back key, closing and freeing. PopupScene
 * builds the box inside a mode scene, and the tests step frames to let its pops finish. The
 * outcome is read from the sprite's scale, the `shown` and `busy` flags, the text ids and the
 * close messages the scene has recorded. The game's mode font is swapped for the scene's font
 * while a popup scene lives.
 */
#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Modes/Common/InfoPopup.h"
#include "Game/Services/BackButtonHandler.h"
#include "ModeScene.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace
{
using namespace Game;
using modestests::ModeScene;

constexpr int32_t kPress = 0;
constexpr int32_t kReleaseInside = 1;
constexpr int32_t kReleaseOutside = 2;

// The box on the scene's screen layer, its texts in the scene's font.
struct PopupScene
{
    // Declared first so that it is built before the popup, which needs its layer and batch, and is
    // destroyed after the destructor's body has freed the popup.
    ModeScene scene;
    BitmapFont* savedFont = GameState::modeFont;
    InfoPopup* popup;

    PopupScene()
    {
        GameState::modeFont = GameState::uiFont;
        popup = InfoPopup::New(nullptr, GameState::screenSprites, GameState::screenBatch, 7);
    }
    ~PopupScene()
    {
        // An id of -1 means there is no sprite to hide. Free below runs in every case, so a test
        // that has freed the box itself frees it twice.
        if (popup->spriteId != -1)
            popup->Hide();
        popup->Free();
        GameState::modeFont = savedFont;
    }
    float Scale() const { return GameState::screenSprites->Record(popup->spriteId).scale; }
    size_t Closes() const { return scene.HeardText(PopupCloseText).size(); }
    // Shown and past its pop-in.
    void ShowAndSettle()
    {
        popup->Show();
        scene.StepFor(0.6);
    }
};


TEST(InfoPopup, ShowingPopsTheBoxInWithItsTextsAndASecondShowDoesNothing)
{
    PopupScene s;
    EXPECT_EQ(s.popup->value, 7);
    EXPECT_FLOAT_EQ(s.Scale(), 0.0f) << "built hidden";
    s.popup->Show();
    EXPECT_TRUE(s.popup->busy);
    // An id of -1 stands for no text, so all three lines must have been added by Show itself,
    // before any frame.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NE(Vaxo::ArrayAt<int32_t>(s.popup->textQuads, i), -1) << i;
    s.scene.StepFor(0.6);
    EXPECT_FALSE(s.popup->busy) << "the done message came";
    EXPECT_NEAR(s.Scale(), 1.0f, 1e-3f);
    s.popup->Show();
    EXPECT_FALSE(s.popup->busy) << "no second pop";
}

// The labels are laid out with a line height of 33 whatever the font's own is, and the font keeps
// its own for every other text.
TEST(InfoPopup, TheLabelsTakeTheCardsLineHeight)
{
    PopupScene s;
    BitmapFont* font = GameState::modeFont;
    const float own = font->lineHeight;
    // With an own height of 33 the comparison below could not tell the two heights apart.
    ASSERT_NE(own, 33.0f);
    s.popup->Show();
    EXPECT_FLOAT_EQ(font->lineHeight, own);
    const QuadId label = Vaxo::ArrayAt<int32_t>(s.popup->textQuads, 1);
    // The same line is laid out by hand at height 33, and the font gets its own height back at
    // once. The first glyph of both texts must then sit at the same y.
    font->lineHeight = 33.0f;
    const QuadId reference = font->AddText(GameText<InfoPopupLine2Text>(), 4, 2, InfoPopup::Layout(3), s.popup->textScale);
    font->lineHeight = own;
    QuadBatch* batch = font->quadBatch;
    const int32_t labelGlyph = Vaxo::ArrayAt<int32_t>(batch->Record(label).children, 0);
    const int32_t referenceGlyph = Vaxo::ArrayAt<int32_t>(batch->Record(reference).children, 0);
    EXPECT_FLOAT_EQ(batch->Record(labelGlyph).position.y, batch->Record(referenceGlyph).position.y);
    // The popup does not know this text, so the test has to remove it.
    font->RemoveText(reference);
}

TEST(InfoPopup, TouchesDuringThePopInAreIgnoredAndTheFirstAfterItSwellsTheBox)
{
    PopupScene s;
    s.popup->Show();
    // Comes while the box is busy. Had it counted, the scale after the wait would be 1.1 instead
    // of 1.0.
    s.popup->OnTouch(kPress, true, 0);
    s.scene.StepFor(0.6);
    EXPECT_NEAR(s.Scale(), 1.0f, 1e-3f);
    s.popup->OnTouch(kPress, true, 0);
    s.scene.StepFor(0.4);
    EXPECT_NEAR(s.Scale(), 1.1f, 1e-3f);
}

TEST(InfoPopup, ATouchUpOutsideNeitherClosesNorRestoresTheBox)
{
    PopupScene s;
    s.ShowAndSettle();
    s.popup->OnTouch(kPress, true, 0);
    s.scene.StepFor(0.4);
    s.popup->OnTouch(kReleaseOutside, false, 0);
    s.scene.StepFor(0.5);
    EXPECT_TRUE(s.popup->shown);
    EXPECT_NEAR(s.Scale(), 1.1f, 1e-3f);
    EXPECT_EQ(s.Closes(), 0u);
}

TEST(InfoPopup, ATapClosesTheBoxAndTellsChannelFour)
{
    PopupScene s;
    s.ShowAndSettle();
    // No press comes before it: a release inside is enough to close. The box counts as hidden and
    // loses its texts at once, while the shrinking takes frames.
    s.popup->OnTouch(kReleaseInside, true, 0);
    EXPECT_FALSE(s.popup->shown);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(s.popup->textQuads, 0), -1) << "the texts go";
    s.scene.StepFor(0.4);
    EXPECT_EQ(s.Closes(), 1u);
    EXPECT_NEAR(s.Scale(), 0.0f, 1e-3f);
}

TEST(InfoPopup, TheBackKeyClosesTheBoxOnlyWhenItIsNotPopping)
{
    PopupScene s;
    s.popup->Show();
    QuorlEngine::RaiseEvent(BackButtonHandler::onBack);
    EXPECT_TRUE(s.popup->shown) << "busy popping in";
    s.scene.StepFor(0.6);
    QuorlEngine::RaiseEvent(BackButtonHandler::onBack);
    EXPECT_FALSE(s.popup->shown);
    s.scene.StepFor(0.1);
    EXPECT_EQ(s.Closes(), 1u);
    QuorlEngine::RaiseEvent(BackButtonHandler::onBack);
    s.scene.StepFor(0.1);
    EXPECT_EQ(s.Closes(), 1u) << "the key is free once the box is closed";
}

TEST(InfoPopup, AFreedBoxNoLongerHearsItsDoneMessage)
{
    PopupScene s;
    s.popup->Show();
    // Freed in the middle of the pop-in. Only the done message clears `busy`, so the flag still
    // being set later shows that the box has stopped listening.
    s.popup->Free();
    s.scene.StepFor(0.6);
    EXPECT_TRUE(s.popup->busy) << "the done message went unheard";
}
}
