#pragma once
#include <cstdint>

class GrabPassTextureCache;
struct ShaderPassContext;

namespace Glazework
{
// What applying a grab pass does: copy the picture drawn so far into the grab texture of the name
// (-1: the shared default) and publish it in the context's properties, through the calling render
// loop's cache when it passes one. The graphics layer installs it; without one, grab passes do
// nothing.
using GrabPassHandler = void (*)(int32_t nameID, ShaderPassContext& context, GrabPassTextureCache* cache);
void SetGrabPassHandler(GrabPassHandler handler);
GrabPassHandler GetGrabPassHandler();
}
