#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Screens/MenuItems.h"
#include "Game/Screens/MenuScreen5.h"
#include "Game/Screens/NoticePanel.h"
#include "MenuPageScene.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Time.h"

namespace
{
using flowtests::Near;
using Game::DialogMenuItem;
using Game::MenuScreen5;
using Game::NoticeMenuItem;
using widgettests::MenuPageScene;

// The items' owner as the menu's pager would be: a sprite object of the scene root.
Game::SpriteObject* PagerOf(MenuPageScene& scene)
{
    auto* pager = static_cast<Game::SpriteObject*>(Vaxo::NewObject(VClassOf<Game::SpriteObject>::Get()));
    pager->Init(scene.root);
    flowtests::Keep(pager);
    return pager;
}

MenuScreen5* DialogOf(MenuPageScene& scene) { return static_cast<MenuScreen5*>(scene.root->screen5); }

std::string DialogText(MenuPageScene& scene) { return Vaxo::StringToUtf8(DialogOf(scene)->Message()); }

TEST(GameScreensMenuItems, TheItemsStandAtTheButtonPlaceWithTheirPicturesAndSizes)
{
    MenuPageScene scene({0.5f, false});
    NoticeMenuItem* notice = NoticeMenuItem::New(PagerOf(scene));
    DialogMenuItem* dialog = DialogMenuItem::New(PagerOf(scene));
    for (const Game::SpriteId sprite : {notice->sprite, dialog->sprite})
    {
        EXPECT_EQ(scene.Sprite(sprite).kind, 9);
        EXPECT_TRUE(Near(scene.Sprite(sprite).position, Game::MenuLayout::Vector(98)));
    }
    EXPECT_FLOAT_EQ(NoticeMenuItem::GetSize().x, 507.0f * 0.5f);
    EXPECT_FLOAT_EQ(NoticeMenuItem::GetSize().y, 500.0f * 0.5f);
    EXPECT_FLOAT_EQ(DialogMenuItem::GetSize().x, 425.0f * 0.5f);
    EXPECT_FLOAT_EQ(NoticeMenuItem::GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(NoticeMenuItem::GetPosition().y, -12.0f);
    EXPECT_EQ(notice->GetTouchSize().x, NoticeMenuItem::GetSize().x) << "the pager's touch box is the picture";
}

// Only a completed tap acts: a press, a release off the item, a move back on or off, a drag, or
// the release of a touch that began off the item do nothing.
TEST(GameScreensMenuItems, OnlyACompletedTapOnTheNoticeItemOpensTheNoticeCard)
{
    MenuPageScene scene;
    NoticeMenuItem* item = NoticeMenuItem::New(PagerOf(scene));
    Game::NoticePanel::ResetPages();
    // The three cheers, as the resource registry loads them; this world has no sound to play them.
    VArrayOf<QuorlEngine::AudioClip*>* const loaded = Game::GameState::cheerClips;
    Game::GameState::cheerClips = Vaxo::NewArrayOf<QuorlEngine::AudioClip*>(3);
    for (const int32_t kind : {0, 2, 3, 4, 5})
    {
        item->OnTouch(kind, true);
        EXPECT_NE(scene.root->states->get_CurrentState(), scene.root->firstRunScreen) << "kind " << kind;
    }
    item->OnTouch(1, false);
    EXPECT_NE(scene.root->states->get_CurrentState(), scene.root->firstRunScreen) << "a release of a touch that began elsewhere";
    item->OnTouch(1, true);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->firstRunScreen);
    EXPECT_EQ(Game::NoticePanel::pageIndex, 1);
    Game::GameState::cheerClips = loaded;
}

TEST(GameScreensMenuItems, TheDialogItemOpensTheDialogInModeOneAndItsCloseButtonLeadsBackToTheMenu)
{
    MenuPageScene scene;
    const int32_t sprites = scene.ActiveSprites();
    const int32_t quads = scene.FontQuads();
    DialogMenuItem* item = DialogMenuItem::New(PagerOf(scene));
    item->OnTouch(0, true);
    EXPECT_NE(scene.root->states->get_CurrentState(), scene.root->screen5);
    item->OnTouch(1, true);
    ASSERT_EQ(scene.root->states->get_CurrentState(), scene.root->screen5);
    EXPECT_EQ(DialogOf(scene)->mode, 1);
    EXPECT_EQ(DialogText(scene), Game::DialogItemLineText);
    EXPECT_NE(DialogOf(scene)->textQuad, -1);
    scene.StepFor(0.3);
    MenuPageScene::PressBackKey();
    const float closedAt = QuorlEngine::Time::get_time();
    MenuPageScene::PressBackKey();
    EXPECT_EQ(MenuPageScene::Heard(4, Game::DialogCloseButtonText), 2);
    scene.StepFor(0.3);
    EXPECT_EQ(MenuPageScene::Heard(3, Game::MenuShowText), 1) << "closed once";
    EXPECT_NEAR(MenuPageScene::FirstHeardAt(3, Game::MenuShowText) - closedAt, 0.22f, 0.03f);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->mainMenuScreen);
    // The main menu builds pages of its own: it is left before the count.
    scene.root->states->ChangeState(nullptr);
    item->Free();
    EXPECT_EQ(scene.ActiveSprites(), sprites);
    EXPECT_EQ(scene.FontQuads(), quads);
}

// The daily reminder opens the dialog with mode 2 and no text; a given text wins over the mode's.
TEST(GameScreensMenuItems, TheDialogShowsItsTextOrElseTheLineOfItsMode)
{
    MenuPageScene scene;
    const struct
    {
        int32_t mode;
        const char* text;
        const char* expected;
    } cases[] = {{2, nullptr, Game::DialogReminderLineText}, {3, "Theme 3", "Theme 3"}, {7, nullptr, Game::DialogDefaultLineText}, {1, "", Game::DialogItemLineText}};
    for (const auto& c : cases)
    {
        scene.root->EnterScreen5(c.mode, c.text != nullptr ? flowtests::Text(c.text) : nullptr);
        EXPECT_EQ(DialogText(scene), c.expected) << "mode " << c.mode;
        scene.root->EnterMainMenu();
    }
}
}
