/*
 * Passes one script image to the registration functions of the page button, info screen, notice
 * texts and notice card in turn.
 */
#include "Game/Screens/MenuScreenClasses.h"

#include "Game/Screens/InfoScreen.h"
#include "Game/Screens/NamedButton.h"
#include "Game/Screens/NoticePanel.h"
#include "Game/Screens/NoticeTexts.h"

namespace Game
{
void RegisterMenuScreenClasses(const char* image)
{
    RegisterNamedButtonClass(image);
    RegisterInfoScreenClasses(image);
    RegisterNoticeTextsClass(image);
    RegisterNoticePanelClasses(image);
}
}
