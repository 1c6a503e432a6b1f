#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The frame around every scene of the demo gallery: the Right arrow key, or a tap on the ">" half
// way down the screen's right edge, loads the next scene of the build settings; the Left arrow key
// or a tap on the "<" at the left edge the one before; both wrap round. The scene's caption
// is the GUI text beside it. Logs the scene it shows when it starts and the one it goes to.
struct GalleryFrame : QuorlEngine::MonoBehaviour
{
    // Set once a load is asked for: the scene goes in the next frame, and a second key press in
    // between must not skip one.
    bool leaving;

    void Start();
    void Update();
};

void RegisterGalleryFrame(const char* image);
}
