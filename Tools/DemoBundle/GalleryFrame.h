#pragma once
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The frame around every scene of the demo gallery: the Right arrow key, or a tap on the ">" half
// way down the screen's right edge, loads the next scene of the build settings; the Left arrow key
// or a tap on the "<" at the left edge the one before; both wrap round. The scene's caption,
// `caption`, goes into the GUI text `captionText`, its lines broken where they would run past the
// screen's right edge, again whenever the screen's width changes. Logs the scene it shows when it
// starts and the one it goes to.
struct GalleryFrame : QuorlEngine::MonoBehaviour
{
    VString* caption;
    QuorlEngine::GUIText* captionText;
    // The share of the screen's width the caption's lines may take; 0 for all of it right of where
    // the caption starts, up to the margin (a scene sets it when something stands beside its caption).
    float captionWidth;
    // The pixels the caption's lowest row keeps from the screen's bottom edge, for what the scene
    // shows there at a fixed size (the overview's ad banner); 0 for none. On a short screen the
    // caption then stands higher than its position's share of the height.
    float captionFloor;
    // On a screen the gallery's layout is shrunk on, the caption's font size in pixels and the share
    // of the width its lines may take; 0 keeps the font's own size and captionWidth.
    int32_t shortScreenFontSize;
    float shortScreenCaptionWidth;
    // That share, as the scene placed the caption.
    float captionBottomShare;
    // The screen size the caption was last broken and placed for, 0 before the first time.
    int32_t wrappedWidth;
    int32_t placedHeight;
    // Set once a load is asked for: the scene goes in the next frame, and a second key press in
    // between must not skip one.
    bool leaving;

    void Start();
    void Update();
    void FitCaption();
    void PlaceCaption();
};

void RegisterGalleryFrame(const char* image);
}
