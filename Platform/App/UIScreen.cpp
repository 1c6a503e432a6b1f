#include "Platform/App/UIScreen.h"

UIScreen& UIScreen::MainScreen()
{
    static UIScreen screen;
    return screen;
}
