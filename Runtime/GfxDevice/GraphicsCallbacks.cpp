/*
 * Keeps the one shared set of callback lists as a function-local static.
 */
#include "Runtime/GfxDevice/GraphicsCallbacks.h"

GraphicsCallbacks& GraphicsCallbacks::Get()
{
    static GraphicsCallbacks s_Callbacks;
    return s_Callbacks;
}
