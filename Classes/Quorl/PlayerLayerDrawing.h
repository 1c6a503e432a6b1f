#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/App/UIColor.h"

class AVPlayerLayer;
class MTLTexture;
class PlayerPictureDrawer;
struct QuorlDisplaySurfaceGLES;
struct QuorlDisplaySurfaceMTL;

// The window system has no compositor for the shell's views, so a view that shows a player (a
// full-screen movie over the paused engine) is drawn by the shell itself: the player's current
// frame, placed by its gravity over its background colour, into the screen's buffer, then
// presented. The GL state the engine's device keeps is put back afterwards. Main thread.

// Draws and presents the frontmost visible player view of the main display's window. False when
// there is none or the main display has no surface (or, on Metal, no drawable).
bool PresentPlayerLayerOverMainDisplay();
// Draws the layer over the whole screen buffer of the surface (its context current), without
// presenting. False when the surface has no screen buffer.
bool DrawPlayerLayerGLES(AVPlayerLayer& layer, QuorlDisplaySurfaceGLES& surface);
// On Metal the picture is composed on the processor (nearest pixels) and written into the
// texture, a BGRA8 drawable of the screen's size.
void DrawPlayerLayerMTL(AVPlayerLayer& layer, MTLTexture& target);
// Takes the surface's next drawable, has its texture drawn and presents it. False when the
// surface has no layer or queue yet, or no drawable comes.
bool PresentOnNextDrawableMTL(QuorlDisplaySurfaceMTL& surface, const std::function<void(MTLTexture& target)>& draw);
// The rectangle (x, y, width, height; pixels from the top left) a picture of the size takes in a
// screen of the size under the gravity.
struct PlayerLayerRect
{
    float x, y, width, height;
};
PlayerLayerRect PlacePlayerPicture(float pictureWidth, float pictureHeight, float screenWidth, float screenHeight, const char* gravity);

// The texture (first row the top) of a picture to draw over a screen of the size, and where it
// goes; 0 draws nothing.
using PictureSource = std::function<uint32_t(PlayerPictureDrawer& drawer, float screenWidth, float screenHeight, PlayerLayerRect* rect)>;
// Clears the surface's screen buffer (its context current) to the background and draws the
// source's picture over it, the GL state the engine's device keeps put back afterwards. False
// when the surface has no screen buffer.
bool DrawPictureOverScreenGLES(QuorlDisplaySurfaceGLES& surface, const PictureSource& source, const UIColor& background);
