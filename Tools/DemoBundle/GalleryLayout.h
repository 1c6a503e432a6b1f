#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace QuorlEngine
{
struct Camera;
}

namespace Demo
{
// Where the demo lays out its scene, GUI and widgets. On a screen at least 640 rows tall that is the
// whole screen, one layout unit a pixel. A shorter screen shows the 960 x 640 layout shrunk and
// centred, smaller than the screen's height alone would make it: the ad banner keeps its 50 rows
// and the caption its font's size, and below the shrunk layout both find rows of their own.
struct GalleryLayoutArea
{
    // The layout's top-left corner, in pixels from the screen's top-left corner.
    float left, top;
    // Pixels a layout unit.
    float scale;
    // The layout's size in its own units.
    float width, height;

    bool Shrunk() const { return scale < 1.0f; }
    // A point of the layout, in units from its top-left corner, in screen pixels from the screen's
    // lower left corner (as cameras take screen points).
    float ScreenX(float layoutX) const { return left + layoutX * scale; }
    float ScreenYFromBottom(float layoutY, float screenHeight) const { return screenHeight - (top + layoutY * scale); }
};

GalleryLayoutArea GalleryLayoutAreaFor(float screenWidth, float screenHeight);
// The area on the current screen.
GalleryLayoutArea CurrentGalleryLayoutArea();
// Whether a text with a short-screen font size setting (0: none) takes that size on the current
// screen: it does where the layout is shrunk.
bool UsesShortScreenFontSize(int32_t shortScreenFontSize);

// On the scene's perspective camera: keeps the scene inside the layout area, widening the camera's
// field of view on a short screen by as much as the area shrinks the layout; again whenever the
// screen's height changes.
struct GalleryLayoutCamera : QuorlEngine::MonoBehaviour
{
    // The camera's field of view as the scene was made, and the screen height it was last fitted to.
    float layoutFieldOfView;
    int32_t fittedHeight;

    void Start();
    void Update();
};

// On a GUI text whose position is a share of the layout rather than of the screen: keeps the text
// where the layout puts it, at its font's own size, inside the layout area on a short screen (so it
// keeps clear of the shrunk GUI beside it); again whenever the screen's size changes.
struct GalleryLayoutText : QuorlEngine::MonoBehaviour
{
    // The text's position as the scene placed it, in shares of the layout from its lower left
    // corner, and the screen size it was last placed for.
    float layoutX, layoutY;
    int32_t placedWidth, placedHeight;

    void Start();
    void Update();
};

void RegisterGalleryLayoutCamera(const char* image);
void RegisterGalleryLayoutText(const char* image);
}
