#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Copies a piece of the drawn screen into a texture of its own: `delay` seconds after the start, at
// the end of the frame, the rectangle at (regionX, regionY) of regionWidth by regionHeight (shares of
// the screen's width and height from its bottom left) goes into a new RGB24 texture (ReadPixels), which `view` then shows. The copy's
// pixels read back (GetPixels32) give the log line counting its red pixels and its darkest row.
struct ReadbackDemo : QuorlEngine::MonoBehaviour
{
    float delay;
    float regionX;
    float regionY;
    float regionWidth;
    float regionHeight;
    QuorlEngine::GUITexture* view;

    void Start();
    VIterator Copy();
};

// Gives its object a mesh collider at the start, set up as a new one is: it takes the mesh the
// object's mesh filter draws, as triangles. Logs that it did.
struct MeshColliderDemo : QuorlEngine::MonoBehaviour
{
    void Awake();
};

void RegisterReadbackDemo(const char* image);
}
