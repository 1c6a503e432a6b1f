/*
 * Turns the texts delivered on channel 3 into menu actions and carries them out. OnMessage maps a
 * text to a MenuAction number and RunAction picks the method for it. Button slides are guarded by
 * `buttonsIn`, so a repeated text does not restart them, while title and floor moves have no such
 * guard and restart from fixed positions each time. Several actions send further texts on the same
 * channel, mostly to move the title out of a screen's way.
 */
#include <string>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Flow/Menu/AchievementCenter.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/Analytics.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PlayerPrefs.h"

// The menu actions of channel 3: music, the first-run screen, screen changes, the slides of the
// title, floor and buttons, and the links.
namespace Game
{
namespace
{
using QuorlEngine::Vector3;

// The numbers start at 0 and double as case values in OnMessage's text table, where a negative
// result means that no text matched.
enum MenuAction : int32_t
{
    kQuit,
    kShowMenu,
    kButtonsUp,
    kButtonsDown,
    kTitleUp,
    kTitleDown,
    kTitleDrop,
    kLink,
    kScreenFour,
    kAchievements,
    kIdle,
    kComposedLink,
    kButtonsReset,
    // The main menu's enter and exit texts bring its buttons in and out.
    kMainMenuEntered,
    kMainMenuLeft,
};

constexpr int32_t kMove = 0;
constexpr int32_t kEaseOut = 4;
constexpr float kButtonSlide = 0.3f;
// Button B leads on the way up and trails on the way down. With the delay a whole slide takes
// 0.32, not 0.3.
constexpr float kButtonStagger = 0.02f;
const Vector3 kRaise {0.0f, 200.0f, 0.0f};

// SlideMenuButtons subtracts this from the rest position. A layout scale of 0.5 takes precedence
// over the wide-screen case, and other screens get zero.
Vector3 ButtonOffset()
{
    if (GameTuning::layoutScale == 0.5f)
        return MenuLayout::Vector(87);
    return GameTuning::wideScreen ? MenuLayout::Vector(90) : Vector3 {};
}

Vector3 TitleOffset() { return GameTuning::wideScreen ? MenuLayout::Vector(24) : Vector3 {}; }

// A button takes part only while it holds a sprite: buttons D and C are optional, and the main
// menu's exit text comes while the menu is taken down, after the buttons' sprites were freed.
MenuTile* WithSprite(MenuTile* button) { return button != nullptr && button->spriteId != -1 ? button : nullptr; }

// A button slide: its rest position, the delay of the slide up and of the slide down.
struct ButtonSlide
{
    MenuTile* button;
    // An index into MenuLayout::Vector, not a coordinate.
    int32_t restIndex;
    float upDelay;
    float downDelay;
};

// Moves the buttons between their rest position and a point 200 higher: with a rest y of 100, up
// runs from 100 to 300 and down from 300 to 100. Both ends are computed, not read from the sprite,
// so a slide that cuts off another one starts at its own end point.
void SlideMenuButtons(SceneRoot* root, bool up)
{
    // Buttons D and C share rest entry 84. A button without a sprite becomes null here, and both
    // loops below skip it.
    const ButtonSlide slides[] = {{WithSprite(root->buttonA), 60, kButtonStagger, 0.0f},
                                  {WithSprite(root->buttonB), 78, 0.0f, kButtonStagger},
                                  {WithSprite(root->buttonE), 81, kButtonStagger, 0.0f},
                                  {WithSprite(root->buttonD), 84, kButtonStagger, 0.0f},
                                  {WithSprite(root->buttonC), 84, kButtonStagger, 0.0f}};
    SpriteLayer* layer = root->spriteLayer;
    // Running tweens are stopped first, so that an unfinished slide does not pull against the new
    // one.
    for (const ButtonSlide& slide : slides)
        if (slide.button != nullptr)
            layer->StopTweens(slide.button->spriteId);
    for (const ButtonSlide& slide : slides)
    {
        if (slide.button == nullptr)
            continue;
        // Only the table entry is scaled; the offset is subtracted unscaled.
        const Vector3 rest = MenuLayout::Vector(slide.restIndex) * GameTuning::layoutScale - ButtonOffset();
        const Vector3 raised = rest + kRaise;
        layer->AddTween(slide.button->spriteId, kMove, kEaseOut, up ? rest : raised, up ? raised : rest, kButtonSlide,
                        up ? slide.upDelay : slide.downDelay);
    }
}

void MoveQuad(QuadBatch* batch, QuadId quad, Vector3 from, Vector3 to, float duration)
{
    batch->AddTweenTo(quad, kMove, kEaseOut, from, to, duration, 0.0f);
}
}

void SceneRoot::OnMessage(int32_t slot)
{
    VString* text = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text;
    const int32_t action = TextCase<When<kQuit, GameQuitText>,
                                    When<kShowMenu, MenuShowText>,
                                    When<kButtonsUp, ButtonsUpText>,
                                    When<kButtonsDown, ButtonsDownText>,
                                    When<kTitleUp, TitleUpText>,
                                    When<kTitleDown, TitleDownText>,
                                    When<kTitleDrop, TitleDropText>,
                                    When<kLink, LinkText>,
                                    When<kScreenFour, ScreenFourText>,
                                    When<kAchievements, AchievementsText>,
                                    When<kIdle, IdleText>,
                                    When<kComposedLink, ComposedLinkText>,
                                    When<kButtonsReset, ButtonsResetText>,
                                    When<kMainMenuEntered, MainMenuEnterText>,
                                    When<kMainMenuLeft, MainMenuExitText>>(actions, text);
    // A text outside the table is logged and dropped. A null text is logged as the bare prefix,
    // since there is nothing to convert.
    if (action < 0)
    {
        QuorlEngine::Debug::LogError(std::string(MenuActionErrorPrefixText) + (text != nullptr ? Vaxo::StringToUtf8(text) : std::string()));
        return;
    }
    RunAction(action);
}

void SceneRoot::RunAction(int32_t action)
{
    switch (action)
    {
        case kQuit: QuitToMenu(); break;
        case kShowMenu: EnterMainMenu(); break;
        case kButtonsUp:
        // The main menu's exit text shares the slide with the plain buttons-up text. If both
        // arrive, the second finds `buttonsIn` false and does nothing.
        case kMainMenuLeft: SlideButtonsUp(); break;
        case kButtonsDown:
        case kMainMenuEntered: SlideButtonsDown(); break;
        case kTitleUp:
        case kTitleDown:
        case kTitleDrop: MoveTitle(action); break;
        case kLink: OpenLink(); break;
        case kScreenFour: EnterScreen4(); break;
        case kComposedLink: OpenComposedLink(); break;
        // Changes only the flag and moves nothing, so the next buttons-down text runs its slide
        // even if the buttons are already in place.
        case kButtonsReset: buttonsIn = false; break;
        case kAchievements: AchievementCenter::ShowAchievements(); break;
        // The idle text is a known action that does nothing. Having a case in the table keeps it
        // out of the error log.
        case kIdle:
        default: break;
    }
}

// Brings the menu back: title first, then music, then either the first-run screen or the main
// menu.
void SceneRoot::QuitToMenu()
{
    MessageDispatcher::Send(3, GameText<TitleDropText>());
    // When the music is not suppressed, FadeInMusic raises the volume of this same channel frame
    // by frame.
    if (Vaxo::Static<&GameState::musicSuppressed>())
        GameAudio::StopChannel(GameText<MusicChannelName>());
    else
        GameAudio::PlayOnChannel(GameText<MusicChannelName>(), Vaxo::Static<&GameState::menuMusic>(), true, 0.0f);
    // Any stored value but 1 counts as a first run. The 1 is written as soon as the screen is
    // entered, so the screen is not shown again even if the player quits on it.
    if (GameSettings::GetInt(GameText<FirstGamePlayedKey>()) != 1)
    {
        EnterFirstRunScreen();
        GameSettings::SetInt(GameText<FirstGamePlayedKey>(), 1);
        return;
    }
    EnterMainMenu();
}

void SceneRoot::SlideButtonsUp()
{
    if (!buttonsIn)
        return;
    SlideMenuButtons(this, true);
    buttonsIn = false;
}

void SceneRoot::SlideButtonsDown()
{
    // BuildMainMenu leaves the flag true, so the first enter text after Init starts no slide
    // unless a reset text or a slide up came before it.
    if (buttonsIn)
        return;
    SlideMenuButtons(this, false);
    buttonsIn = true;
}

// Rest positions come from the layout table, with the wide-screen offset added for the title only.
// Rising ends 250 above rest and coming down starts 300 above, so a lowered piece begins 50 higher
// than a raised one stopped.
void SceneRoot::MoveTitle(int32_t action)
{
    const Vector3 floorRest = MenuLayout::Vector(21);
    const Vector3 titleRest = MenuLayout::Vector(15) + TitleOffset();
    const Vector3 up {0.0f, 250.0f, 0.0f};
    const Vector3 above {0.0f, 300.0f, 0.0f};
    batchB->StopTweens(titleQuad);
    // A drop moves the title alone and returns before the floor's tweens are stopped, so a floor
    // slide already under way carries on.
    if (action == kTitleDrop)
    {
        MoveQuad(batchB, titleQuad, titleRest + above, titleRest, 0.5f);
        return;
    }
    batchB->StopTweens(floorQuad);
    if (action == kTitleUp)
    {
        MoveQuad(batchB, floorQuad, floorRest, floorRest + up, 0.4f);
        // Going up, the title takes 0.3 and the floor 0.4; coming down, the title is the slower
        // one, at 0.5 against 0.4.
        MoveQuad(batchB, titleQuad, titleRest, titleRest + up, 0.3f);
        return;
    }
    MoveQuad(batchB, floorQuad, floorRest + above, floorRest, 0.4f);
    MoveQuad(batchB, titleQuad, titleRest + above, titleRest, 0.5f);
}

void SceneRoot::OpenLink()
{
    Analytics::ReportMenuEventA();
    QuorlEngine::Application::OpenURL(GameText<MenuLinkUrlText>());
    // Stored right after the open call, whose outcome is not checked: the 1 records that the link
    // was chosen, not that a page appeared.
    QuorlEngine::PlayerPrefs::SetInt(GameText<MenuLinkOpenedKey>(), 1);
}

void SceneRoot::EnterScreen4()
{
    Analytics::ReportMenuEventB();
    // The page's right column stands where the title tile rests on a 4:3 screen, so the title
    // makes room on every screen shape, not only on wide ones.
    MessageDispatcher::Send(3, GameText<TitleUpText>());
    states->ChangeState(screen4);
}

void SceneRoot::OpenComposedLink()
{
    VString* link = Vaxo::StringConcat(Vaxo::StringConcat(GameText<ComposedLinkFirstText>(), GameText<ComposedLinkMiddleText>()),
                                       GameText<ComposedLinkLastText>());
    QuorlEngine::Application::OpenURL(link);
}
}
