#include "Game/Flow/Menu/SceneRoot.h"

#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Screens/InfoScreen.h"
#include "Game/Screens/MainMenuScreen.h"
#include "Game/Screens/MenuScreen3.h"
#include "Game/Screens/MenuScreen5.h"
#include "Game/Screens/MenuScreen6.h"
#include "Game/Screens/NoticePanel.h"

// What the scene root does with the screens themselves: it builds them and opens the two that take
// arguments. The screens sit above the menu they belong to, so these bodies sit with them.
namespace Game
{
void SceneRoot::CreateScreens()
{
    // Each slot holds its screen once that screen is built; until then a state that shows nothing.
    firstRunScreen = NoticePanel::New(this);
    screen3 = MenuScreen3::New(this);
    screen4 = InfoScreen::New(this);
    screen5 = MenuScreen5::New(this);
    screen6 = MenuScreen6::New(this);
    mainMenuScreen = MainMenuScreen::New(this);
}

// The dialog is opened with its mode and text before its entry lays it out; the theme-list screen
// is opened with its index once its slot holds it.
void SceneRoot::EnterScreen5(int32_t mode, VString* text)
{
    static_cast<MenuScreen5*>(screen5)->Open(mode, text);
    states->ChangeState(screen5);
    PostTitleUpOnWideScreens();
}

// The theme list raises the title itself on entering.
void SceneRoot::EnterScreen6(int32_t index)
{
    states->ChangeState(screen6);
    static_cast<MenuScreen6*>(screen6)->Open(index);
}
}
