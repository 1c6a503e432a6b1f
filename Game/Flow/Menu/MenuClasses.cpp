/*
 * Hands the script image to the menu's registration functions in turn, with MenuPage declared
 * ahead of HeadPage, which names it as its base class.
 */
#include "Game/Flow/Menu/MenuClasses.h"

#include "Game/Flow/Menu/AchievementCenter.h"
#include "Game/Flow/Menu/BackKeyQuit.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Core/GameTheme.h"
#include "Game/Flow/Menu/HeadPage.h"
#include "Game/Flow/Menu/LabeledMarker.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/MenuMascot.h"
#include "Game/Flow/Menu/MenuPage.h"
#include "Game/Flow/Menu/MenuPager.h"
#include "Game/Flow/Menu/ModeTile.h"
#include "Game/Flow/Menu/RandomModeTile.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Flow/Menu/ScreenThreeTile.h"
#include "Game/Flow/Menu/UrlOpener.h"

namespace Game
{
void RegisterMenuClasses(const char* image)
{
    // A class added to the menu needs a call of its own here, since this function does not find
    // classes by itself.
    RegisterColorTableClass(image);
    // One call declares two tables, MenuLayout and StageLayout, each with its Fill as class
    // constructor.
    RegisterMenuLayoutClasses(image);
    RegisterSceneRootClass(image);
    RegisterMenuPageClass(image);
    RegisterScreenThreeTileClass(image);
    RegisterHeadPageClass(image);
    RegisterModeTileClass(image);
    RegisterRandomModeTileClass(image);
    RegisterMenuPagerClass(image);
    RegisterBackKeyQuitClass(image);
    RegisterLabeledMarkerClass(image);
    RegisterMenuMascotClass(image);
    RegisterUrlOpenerClass(image);
    RegisterGameThemeClass(image);
    RegisterAchievementCenterClass(image);
}
}
