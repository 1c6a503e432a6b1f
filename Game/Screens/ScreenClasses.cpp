/*
 * Declares the screen, button and menu item classes by handing one script image to their
 * registration functions in turn. It creates no screen: SceneRoot::CreateScreens does that, and a
 * new screen class needs its own call here.
 */
#include "Game/Screens/ScreenClasses.h"

#include "Game/Screens/AnimationBlendSetup.h"
#include "Game/Screens/EnlargeSwitch.h"
#include "Game/Screens/InfoScreen.h"
#include "Game/Screens/InfoSettings.h"
#include "Game/Screens/MainMenuScreen.h"
#include "Game/Screens/MenuItems.h"
#include "Game/Screens/MenuScreen3.h"
#include "Game/Screens/MenuScreen5.h"
#include "Game/Screens/MenuScreen6.h"
#include "Game/Screens/NamedButton.h"
#include "Game/Screens/NoticePanel.h"
#include "Game/Screens/NoticeTexts.h"
#include "Game/Screens/TimedEntryList.h"

namespace Game
{
void RegisterScreenClasses(const char* image)
{
    RegisterMainMenuScreenClass(image);
    RegisterMenuScreen3Class(image);
    RegisterMenuScreen6Class(image);
    RegisterNamedButtonClass(image);
    RegisterInfoScreenClasses(image);
    RegisterNoticeTextsClass(image);
    // NoticePanel's class constructor counts the pages in NoticeTexts, whose class is declared
    // just before it.
    RegisterNoticePanelClasses(image);
    RegisterMenuScreen5Class(image);
    RegisterMenuItemClasses(image);
    RegisterAnimationBlendSetupClass(image);
    RegisterInfoSettingsClasses(image);
    RegisterEnlargeSwitchClass(image);
    RegisterTimedEntryClasses(image);
}
}
