#pragma once
#include <cstdint>

// What the GL layer keeps of one GL context: its handle, the framebuffer that stands for its
// back buffer, and its own vertex array object (0 without vertex array objects).
struct GlContextRecord
{
    int handle = 0;
    uint32_t defaultFramebuffer = 0;
    uint32_t vertexArray = 0;
};
