#pragma once
#include <vector>

#include "Platform/App/CGGeometry.h"

// A screen the application can show windows on. The main screen is the phone's: on a desktop the
// game's window on the window system's primary display, of a phone's landscape proportions
// (960×640 points at scale 1 unless the program configures another size and scale); headless, the
// same size off screen. The window system's further displays are external screens.
class UIScreen
{
public:
    static UIScreen& MainScreen();
    // The main screen first, then one screen per further display of the window system (none
    // headless). The list is read from the window system on first use.
    static const std::vector<UIScreen*>& Screens();
    // Sets the main screen's size in points and its scale (pixels per point); sizes and scales
    // of 0 or less are ignored.
    static void ConfigureMainScreen(CGSize size, float scale);

    CGRect GetBounds() const { return m_Bounds; }
    float GetScale() const { return m_Scale; }
    float GetNativeScale() const { return m_Scale; }
    // The window system's display index (0 the primary display).
    int GetDisplayIndex() const { return m_DisplayIndex; }

private:
    UIScreen(CGRect bounds, float scale, int displayIndex) : m_Bounds(bounds), m_Scale(scale), m_DisplayIndex(displayIndex) {}

    CGRect m_Bounds;
    float m_Scale;
    int m_DisplayIndex;
};
