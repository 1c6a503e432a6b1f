#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The window system has no compositor for the shell's views, so the splash (its launch image
// filling the screen, the activity indicator's spinner in the middle) is composed by the shell
// and presented once on the main display before the first scene loads. Main thread.

// RGBA pixels, top row first.
struct SplashPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The PNG at the path through the engine's decoder; false (and an empty picture) when the file
// is missing or not a PNG.
bool DecodeLaunchImage(const std::string& path, SplashPicture* image);
// The screen's picture: the image stretched over all of it (an empty image leaves it black) and,
// for a spinner style of 0 or more, the spinner's spokes centred on it, sized by the style (0 is
// the large one) at the screen's pixels per point.
SplashPicture ComposeSplashPicture(const SplashPicture& image, int screenWidth, int screenHeight, int spinnerStyle, float scale);

// Begins composing the shown splash (once its activity indicator is shown) for the main display's
// screen size on a helper thread, so that the present, after the engine's graphics have started,
// finds it composed. A present of another size, image or spinner composes its own.
void ComposeSplashAhead();
// Waits for a picture being composed ahead and drops it.
void ForgetSplashComposedAhead();

// Draws the shown splash over the main display's screen buffer (on Metal, into its next drawable)
// and presents it. False when no splash is shown or the display has nothing to draw into yet.
bool PresentSplashOverMainDisplay();

// Told of the picture after it is drawn and before it is presented (under OpenGL ES with the
// display's context current).
using SplashPresentedObserver = void (*)(const SplashPicture& picture);
void SetSplashPresentedObserver(SplashPresentedObserver observer);
