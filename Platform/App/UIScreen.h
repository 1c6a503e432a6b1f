#pragma once
#include "Platform/App/CGGeometry.h"

// The device's screen. On a desktop the game runs in a window of a phone's landscape
// proportions; headless, the same size is used off screen.
class UIScreen
{
public:
    static UIScreen& MainScreen();

    CGRect GetBounds() const { return m_Bounds; }
    float GetScale() const { return 1.0f; }

private:
    CGRect m_Bounds{{0.0f, 0.0f}, {960.0f, 640.0f}};
};
