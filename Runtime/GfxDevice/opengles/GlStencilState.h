#pragma once
#include <cstdint>

// An immutable stencil state as the device hands it to the GL state cache: engine compare
// functions and stencil operations per face, translated when the state is applied. The cache
// compares states by identity.
struct GlStencilFace
{
    uint8_t compare;   // engine compare function, 0..8
    uint8_t pass;      // engine stencil operations, 0..7
    uint8_t fail;
    uint8_t depthFail;
};

struct GlStencilState
{
    bool enabled = false;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    GlStencilFace front{8, 0, 0, 0};
    GlStencilFace back{8, 0, 0, 0};
};
