/*
 * Measures the main screen in pixels and sets the environment variable when the run qualifies.
 */
#include "Tools/Player/HeadlessRasteriserThreads.h"

#include <cstdlib>

#include "Platform/App/UIScreen.h"

namespace
{
constexpr float kRasteriserTilePixels = 64.0f;

bool FitsOneRasteriserTile(float pixelWidth, float pixelHeight)
{
    return pixelWidth <= kRasteriserTilePixels && pixelHeight <= kRasteriserTilePixels;
}
}

void ChooseHeadlessRasteriserThreads(bool headless)
{
    const UIScreen& screen = UIScreen::MainScreen();
    const CGSize points = screen.GetBounds().size;
    // Points times scale: 40 points at scale 2 make 80 pixels, above one tile.
    if (headless && FitsOneRasteriserTile(points.width * screen.GetScale(), points.height * screen.GetScale()))
        setenv("LP_NUM_THREADS", "0", 0);
}
