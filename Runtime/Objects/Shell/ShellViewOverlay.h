#pragma once
#include <string>

// A picture one of the shell's own views (an ad banner) shows over the game's view. No window
// system composes the shell's views here, so the engine draws these pictures itself at the end of
// each rendered frame, over the main display's GUI: they are in the frame a screenshot reads and
// in the one presented.
struct ShellViewOverlay
{
    // The picture's PNG or JPEG file; empty for a plain colour.
    std::string imagePath;
    // RGBA multiplying the picture's pixels (the colour itself without a picture).
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // x, y, width, height as shares of the game view's size, from its top left.
    float rect[4] = {};
};
