#pragma once
#include <cstdint>

struct ShaderPassContext;

namespace Glazework
{
// What applying a grab pass does: copy the picture drawn so far into the grab texture of the name
// (-1: the shared default) and publish it in the context's properties. The graphics layer installs
// it; without one, grab passes do nothing.
using GrabPassHandler = void (*)(int32_t nameID, ShaderPassContext& context);
void SetGrabPassHandler(GrabPassHandler handler);
GrabPassHandler GetGrabPassHandler();
}
