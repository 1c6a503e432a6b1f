#include "Classes/UI/QuorlView.h"

#include "Platform/App/UIScreen.h"

std::unique_ptr<QuorlView> QuorlView::InitFromMainScreen()
{
    const UIScreen& screen = UIScreen::MainScreen();
    return std::make_unique<QuorlView>(screen.GetBounds(), screen.GetScale());
}

QuorlView::QuorlView(CGRect frame, float scale) : UIView(frame)
{
    SetContentScaleFactor(scale);
}
