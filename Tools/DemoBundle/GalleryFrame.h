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
    // The screen width the caption was last broken for, 0 before the first time.
    int32_t wrappedWidth;
    // Set once a load is asked for: the scene goes in the next frame, and a second key press in
    // between must not skip one.
    bool leaving;

    void Start();
    void Update();
    void FitCaption();
};

void RegisterGalleryFrame(const char* image);
}
