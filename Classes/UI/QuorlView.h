#pragma once
#include <memory>

#include "Platform/App/UIView.h"

// The view the engine renders into: it covers the main screen at the screen's scale.
class QuorlView : public UIView
{
public:
    static std::unique_ptr<QuorlView> InitFromMainScreen();

    QuorlView(CGRect frame, float scale);
};
